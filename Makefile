# make run: set up, build and start the game.  make test: set up, build and run every test.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test bench clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/pibbet $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

bench: build
	for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-debug
