# make run: set up, build and start the game.  make test: set up, build and run every test,
# then build and run them all again under the sanitizers (make sanitize does only that).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build sanitize run test bench clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/pibbet $(ARGS)

# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize; a report fails the test.
sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)
	$(MAKE) --no-print-directory sanitize

bench: build
	for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-sanitize
