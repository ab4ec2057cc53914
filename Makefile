# The two set-up commands: `make run` and `make test` (see README.md).
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench

.PHONY: deps run game test bench clean contact-sheet

deps:
	@./scripts/deps.sh

game: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELVIK_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target drelvik

run: game
	./$(BUILD)/app/drelvik

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDRELVIK_SANITIZE=ON -DDRELVIK_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DDRELVIK_TESTS=OFF -DDRELVIK_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Every generated sheet and image on one labelled page: $(BUILD)/contact_sheet.png
contact-sheet: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELVIK_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target contact-sheet

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
