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
# Tests that need the focus or the screen run side by side on this many desktops of their own (display
# and Wine prefix each, tools/wine-session.sh): three per four jobs, at most six. They are most of the
# tests' time, and the short soak holds one for its two minutes.
DESKTOPS ?= $(shell d=$$(( $(JOBS) * 3 / 4 )); [ $$d -gt 6 ] && d=6; [ $$d -lt 1 ] && d=1; echo $$d)
CONFIGURE = cmake -S . -G Ninja -DZEM8_TINYXML_SOURCE=$(CURDIR)/$(TINYXML)

.PHONY: all deps build test run clean

all: build

deps:
	@tools/install-deps.sh $(TINYXML)

build: deps
	@[ -f $(RUN_BUILD)/build.ninja ] || $(CONFIGURE) -B $(RUN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(WINE_ARCH).cmake >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS)
ifneq ($(WINE_ARCH),i686)
	@[ -f build/i686/build.ninja ] || $(CONFIGURE) -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DZEM8_TESTS=OFF >/dev/null
	@cmake --build build/i686 -j $(JOBS)
endif

# The session's Wine prefixes are made beside the build.
test: deps
	@tools/wine-prefixes.sh $(RUN_BUILD) $(DESKTOPS) & prefixes=$$!; \
	    $(MAKE) --no-print-directory build; built=$$?; \
	    wait $$prefixes || echo "wine-prefixes.sh: a prefix could not be made; the session makes it" >&2; \
	    exit $$built
	@ZEM8_DESKTOPS=$(DESKTOPS) tools/wine-session.sh $(RUN_BUILD) ctest --test-dir $(RUN_BUILD) \
	    --output-on-failure -j $(JOBS) --resource-spec-file $(CURDIR)/$(RUN_BUILD)/desktops.json

run: build
	@tools/run.sh $(RUN_BUILD)

clean:
	rm -rf build
