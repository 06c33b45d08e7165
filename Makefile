# make run: set up, build the game and start it.  make test: set up, build
# everything and run every test.  make bench: build and run the benchmarks.
# make screenshot: the README's picture, taken by the game in a window (under
# xvfb-run when there is no display).
PRESET ?= default
# With a display the game opens its window for the player. Without one it
# plays headless, a shipped script of touches through the tutorial and the
# first levels, on a data folder of its own made afresh each time.
DEMO_DATA = build/$(PRESET)/demo-data
DEMO_ARGS = --headless --input content/play/first-levels.txt --frames 4100 --data-dir $(DEMO_DATA)
ARGS ?= $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(DEMO_ARGS))
BENCH_ARGS ?=
# The README's picture: the first level's tower with the piece above it and
# its landing preview, after the script has played the tutorial.
SHOT_DATA = build/$(PRESET)/screenshot-data
SHOT_ARGS = --input content/play/first-levels.txt --frames 1140 --size 960x540 \
	--data-dir $(SHOT_DATA) --screenshot docs/screenshot.png

.PHONY: deps configure build run test bench screenshot clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only the game and what it links: the tests and benchmarks wait for make test.
run: configure
	@cmake --build --preset $(PRESET) --target tower
	@rm -rf $(DEMO_DATA)
	./build/$(PRESET)/app/tower $(ARGS)

test: build
	ctest --preset $(PRESET)

bench: configure
	@cmake --build --preset $(PRESET) --target tower_bench
	./build/$(PRESET)/bench/tower_bench $(BENCH_ARGS)

screenshot: configure
	@cmake --build --preset $(PRESET) --target tower
	@rm -rf $(SHOT_DATA)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/$(PRESET)/app/tower $(SHOT_ARGS); \
	else xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 \
	  ./build/$(PRESET)/app/tower $(SHOT_ARGS); fi

clean:
	rm -rf build
