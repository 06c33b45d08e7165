# make run: set up, build and start the game.  make test: set up, build and run every test.
PRESET ?= default
ARGS ?= --frames 600

.PHONY: deps configure build run test clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/app/tower $(ARGS)

test: build
	ctest --preset $(PRESET)

clean:
	rm -rf build
