# Zem8: make test (build and run every test under Wine), make run (build and start the program).
# The product is a 32-bit program (build/i686). Where this host's kernel cannot run i386
# programs, the tests and the program run as their 64-bit build (build/x86_64) instead, and
# the 32-bit build is still compiled so it stays whole.
WINE_ARCH := $(shell tools/wine-arch.sh)
RUN_BUILD := build/$(WINE_ARCH)
TINYXML := build/_deps/tinyxml
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -G Ninja -DZEM8_TINYXML_SOURCE=$(CURDIR)/$(TINYXML)

.PHONY: all deps build test run clean

all: build

deps:
	@tools/install-deps.sh $(TINYXML)

build: deps
	@$(CONFIGURE) -B $(RUN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(WINE_ARCH).cmake >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS)
ifneq ($(WINE_ARCH),i686)
	@$(CONFIGURE) -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DZEM8_TESTS=OFF >/dev/null
	@cmake --build build/i686 -j $(JOBS)
endif

test: build
	@tools/wine-session.sh $(RUN_BUILD) ctest --test-dir $(RUN_BUILD) --output-on-failure -j $(JOBS)

run: build
	@tools/run.sh $(RUN_BUILD)

clean:
	rm -rf build
