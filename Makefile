# Zem8: make test (build and run every test under Wine), make run (build and start the program).
# The product is a 32-bit program (build/i686), compiled by every build. The tests and the program
# run as the 64-bit build (build/x86_64) under wine64; ZEM8_TEST_ARCH=i686 runs the 32-bit build
# instead where the kernel executes i386 programs.
WINE_ARCH := $(shell tools/wine-arch.sh)
ifeq ($(WINE_ARCH),)
$(error no Wine architecture to run the tests with)
endif
RUN_BUILD := build/$(WINE_ARCH)
TINYXML := build/_deps/tinyxml
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -G Ninja -DZEM8_TINYXML_SOURCE=$(CURDIR)/$(TINYXML)

.PHONY: all deps build-tests build test run clean

all: build

deps:
	@tools/install-deps.sh $(TINYXML)

# The build the tests run; where that is not the 32-bit product, the product's build folder is
# configured too, and the tests' own build compiles it as a test beside the others (most tests run
# one at a time, sharing the desktop, which leaves the processors to the compiler).
build-tests: deps
ifneq ($(WINE_ARCH),i686)
	@[ -f build/i686/build.ninja ] || $(CONFIGURE) -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DZEM8_TESTS=OFF >/dev/null
	@grep -qs '^ZEM8_PRODUCT_BUILD_DIR:PATH=$(CURDIR)/build/i686$$' $(RUN_BUILD)/CMakeCache.txt || \
		$(CONFIGURE) -B $(RUN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(WINE_ARCH).cmake \
		-DZEM8_PRODUCT_BUILD_DIR=$(CURDIR)/build/i686 >/dev/null
else
	@[ -f $(RUN_BUILD)/build.ninja ] || $(CONFIGURE) -B $(RUN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(WINE_ARCH).cmake >/dev/null
endif
	@cmake --build $(RUN_BUILD) -j $(JOBS)

build: build-tests
ifneq ($(WINE_ARCH),i686)
	@cmake --build build/i686 -j $(JOBS)
endif

test: build-tests
	@tools/wine-session.sh $(RUN_BUILD) ctest --test-dir $(RUN_BUILD) --output-on-failure -j $(JOBS)

run: build
	@tools/run.sh $(RUN_BUILD)

clean:
	rm -rf build
