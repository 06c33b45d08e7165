# make run: set up, build the game and start it.  make test: set up, build
# everything and run every test.  make bench: build and run the benchmarks.
PRESET ?= default
ARGS ?= --frames 600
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
	./build/$(PRESET)/app/tower $(ARGS)

test: build
	ctest --preset $(PRESET)

bench: configure
	@cmake --build --preset $(PRESET) --target tower_bench
	./build/$(PRESET)/bench/tower_bench $(BENCH_ARGS)

clean:
	rm -rf build
