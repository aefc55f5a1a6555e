BUILD ?= build
BENCH_BUILD ?= build-bench
SANITIZE_BUILD ?= build-sanitize
CMAKE_FLAGS ?=

.PHONY: all deps build run test check format sanitize bench clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# Only the program: the tests and benchmarks are built by `make test` and `make bench`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target morvak
	./$(BUILD)/src/app/morvak

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

# The house rules: the formatter, the bugprone checks of clang-tidy over src (with the compile
# database of $(BUILD)), and the rules of src/README.md that the compiler cannot see. clang-tidy 16:
# 14 cannot parse a lambda that captures a structured binding. The compile database of a build
# with warnings as errors (the CI's) carries -Werror, under which clang would stop at the GCC
# options it does not know (-Wno-restrict): clang-tidy reads the code with -Wno-error.
FORMATTED = git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp'
TIDY_JOBS ?= 4

check: deps $(BUILD)/build.ninja
	@status=0; \
	echo "== clang-format"; \
	$(FORMATTED) | xargs -0 clang-format --dry-run -Werror || status=1; \
	echo "== check-rules"; \
	./scripts/check-rules || status=1; \
	echo "== clang-tidy"; \
	tidy=0; run-clang-tidy-16 -p $(BUILD) -j $(TIDY_JOBS) -quiet -extra-arg=-Wno-error '$(CURDIR)/src/' >$(BUILD)/clang-tidy.log 2>&1 || tidy=1; \
	sed -i 's/\x1b\[[0-9;]*m//g' $(BUILD)/clang-tidy.log; \
	if [ $$tidy -ne 0 ]; then grep -E -A3 ': (warning|error):' $(BUILD)/clang-tidy.log; \
	  echo "clang-tidy: the whole output is in $(BUILD)/clang-tidy.log"; status=1; fi; \
	exit $$status

format: deps
	@$(FORMATTED) | xargs -0 clang-format -i

# The tests built with AddressSanitizer and UndefinedBehaviorSanitizer; any finding fails.
# No session bus is started for them: the bus library forks its starter from a process whose
# other threads may hold the sanitizer allocator's lock, and that child would wait forever.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVAK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/morvak-no-bus \
	  ASAN_OPTIONS=detect_leaks=1:strict_init_order=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j2

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVAK_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) --target benchmarks
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD)
