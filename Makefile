# The whole set-up on a fresh Debian machine is one of these two commands:
#   make run    builds the programs and starts the collection in build/demo
#   make test   builds everything and runs the whole test suite (no display needed)
# Run again with nothing changed, each only checks that all is up to date.

SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Extra CMake options for build/, e.g. CMAKE_FLAGS=-DSiteBaseAddress=https://...
CMAKE_FLAGS ?=
# A new build folder is made for Ninja: with nothing to do, it says so in one line.
export CMAKE_GENERATOR ?= Ninja
# Warnings are errors here and in CI; a plain cmake build leaves them warnings.
CONFIGURE = -DBUILD_TESTING=ON -DQUILLERY_WERROR=ON
PROGRAMS = ardwenbk bellmoorbk cindralbk dovecrestbk vorlane

.PHONY: all deps test-deps build run demo test test-asan test-tsan bench clean

all: build

# What a family's install needs (build, run, demo songs); the commands below also
# install what the tests need.
deps:
	@bash scripts/install-deps

test-deps:
	@bash scripts/install-deps --test

# $(call configure,<build folder>,<options>): configures the folder when it is new or
# was configured with other options; otherwise the build itself reconfigures when a
# CMakeLists.txt or a globbed folder changed.
define configure
	@if [ ! -f $(1)/CMakeCache.txt ] || [ "$$(cat $(1)/.make-options 2>/dev/null)" != '$(2)' ]; then \
	  cmake -S . -B $(1) $(2) && echo '$(2)' > $(1)/.make-options; \
	fi
endef

# $(call run-tests,<build folder>): the tests that start and pass are not listed;
# failures are, with their output, then the summary and each skipped test with why.
define run-tests
	@bash scripts/run-tests $(1) $(JOBS)
endef

build: test-deps
	$(call configure,build,-DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE) $(CMAKE_FLAGS))
	@cmake --build build -j$(JOBS)

demo: test-deps
	$(call configure,build,-DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE) $(CMAKE_FLAGS))
	@cmake --build build -j$(JOBS) --target $(PROGRAMS) demo

run: demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2; \
	  exit 1; \
	fi
	cd build/demo && ../bin/vorlane

test: build
	$(call run-tests,build)

test-asan: test-deps
	$(call configure,build-asan,-DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=address $(CONFIGURE) $(CMAKE_FLAGS))
	@cmake --build build-asan -j$(JOBS)
	$(call run-tests,build-asan)

test-tsan: test-deps
	$(call configure,build-tsan,-DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=thread $(CONFIGURE) $(CMAKE_FLAGS))
	@cmake --build build-tsan -j$(JOBS)
	$(call run-tests,build-tsan)

bench: build
	@for b in build/bench/*_bench; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$$b"; done

clean:
	rm -rf build build-asan build-tsan
