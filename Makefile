# The whole set-up on a fresh Debian machine is one of these two commands:
#   make run    builds everything and starts the collection in build/demo
#   make test   builds everything and runs the whole test suite (no display needed)

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
TEST_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

.PHONY: all deps build run demo test test-asan test-tsan bench clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS)

demo: build
	@mkdir -p build/demo
	@bash scripts/make-demo-media build/demo
	@QT_QPA_PLATFORM=offscreen build/tools/demo-price build/demo/price.pdf

run: demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session." >&2; \
	  exit 1; \
	fi
	cd build/demo && ../bin/$(if $(wildcard build/bin/vorlane),vorlane,ardwenbk)

test: build
	cd build && $(TEST_ENV) ctest --output-on-failure -j$(JOBS)

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=address
	cmake --build build-asan -j$(JOBS)
	cd build-asan && $(TEST_ENV) ctest --output-on-failure -j$(JOBS)

test-tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=thread
	cmake --build build-tsan -j$(JOBS)
	cd build-tsan && $(TEST_ENV) ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in build/bench/*_bench; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$$b"; done

clean:
	rm -rf build build-asan build-tsan
