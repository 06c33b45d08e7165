# make run: set up, build the game and start it.  make test: set up, build
# everything and run every test.  make bench: build and run the benchmarks.
PRESET ?= default
# The game plays headless, a shipped script of touches through the tutorial
# and the first levels, on a data folder of its own made afresh each time.
DEMO_DATA = build/$(PRESET)/demo-data
ARGS ?= --headless --input content/play/first-levels.txt --frames 4100 --data-dir $(DEMO_DATA)
BENCH_ARGS ?=

.PHONY: deps configure build run test bench clean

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

clean:
	rm -rf build
