# The two set-up commands: `make run` and `make test` (see README.md).
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench

.PHONY: deps run game test bench soak fuzz clean contact-sheet screenshots

deps:
	@./scripts/deps.sh

game: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELVIK_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target drelvik

run: game
	$(BUILD)/app/drelvik

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDRELVIK_SANITIZE=ON -DDRELVIK_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DDRELVIK_TESTS=OFF -DDRELVIK_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The soak runs, each in one process. battles: a thousand battles lost at once,
# failing when memory grows more than 1 MB after the tenth (SOAK_BATTLES=100
# for a shorter run). draw: every hub screen and every battle map, twice, with
# frames drawn in software; fails when memory after the second tour is more
# than 1 MB above the first, or when the peak reaches 100 MB. SOAK picks them.
SOAK_BATTLES ?= 1000
SOAK ?= battles draw
SOAK_RUN = SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $(BENCH_BUILD)/bench/soak
soak: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DDRELVIK_TESTS=OFF -DDRELVIK_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target soak
	$(if $(filter battles,$(SOAK)),$(SOAK_RUN) battles $(SOAK_BATTLES))
	$(if $(filter draw,$(SOAK)),$(SOAK_RUN) draw)

# The save, leaderboard and table file readers under libFuzzer (clang):
# FUZZ_RUNS inputs, starting from the damaged files of the CI corpus test
# ($(FUZZ_BUILD)/seeds, written afresh) and the corpus kept in
# $(FUZZ_BUILD)/corpus between runs. Inputs may grow just past the readers'
# 4 MB cap.
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 200000
FUZZ_MAX_LEN ?= 4198400
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELVIK_TESTS=OFF -DDRELVIK_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_readers fuzz_seeds
	rm -rf $(FUZZ_BUILD)/seeds && mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds
	$(FUZZ_BUILD)/tools/fuzz/fuzz_seeds $(FUZZ_BUILD)/seeds
	$(FUZZ_BUILD)/tools/fuzz/fuzz_readers -runs=$(FUZZ_RUNS) -max_len=$(FUZZ_MAX_LEN) \
	  $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds

# Every generated sheet and image on one labelled page: $(BUILD)/contact_sheet.png
contact-sheet: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELVIK_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target contact-sheet

# A picture of each hub screen for a person to look at: $(SHOTS)/*.png, from
# headless runs along a new player's road (inputs in $(SHOT_INPUT)).
SHOTS ?= out/screenshots
SHOT_INPUT := tests/game/screens/screenshots
SHOT_BIN = SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $(BUILD)/app/drelvik --headless --developer
SHOT_APP = $(SHOT_BIN) --seed 1
SHOT_RUN = $(SHOT_APP) --documents $(SHOTS)/documents
screenshots: game
	rm -rf $(SHOTS)/documents && mkdir -p $(SHOTS)/documents
	$(SHOT_RUN) --clock-start 1700000000 --input $(SHOT_INPUT)/road.jsonl --run-ms 21500 \
	  --screenshot $(SHOTS)/title.png@3400 --screenshot $(SHOTS)/loading.png@6000 \
	  --screenshot $(SHOTS)/story.png@13500 --screenshot $(SHOTS)/home-tutorial.png@15000 \
	  --screenshot $(SHOTS)/home-tutorial-hint-3.png@15450 \
	  --screenshot $(SHOTS)/player-name.png@18000 --screenshot $(SHOTS)/home.png@20000 \
	  --screenshot $(SHOTS)/home-soldier-chosen.png@20500
	rm -rf $(SHOTS)/documents-name && mkdir -p $(SHOTS)/documents-name
	$(SHOT_APP) --documents $(SHOTS)/documents-name --clock-start 1700000000 --input $(SHOT_INPUT)/name.jsonl \
	  --run-ms 18200 --screenshot $(SHOTS)/player-name-long.png@18000
	rm -rf $(SHOTS)/documents-first-battle && mkdir -p $(SHOTS)/documents-first-battle
	$(SHOT_APP) --documents $(SHOTS)/documents-first-battle --clock-start 1700000000 \
	  --input $(SHOT_INPUT)/first-battle.jsonl --run-ms 23600 \
	  --screenshot $(SHOTS)/battle-first-gun.png@21500 --screenshot $(SHOTS)/battle-first-gun-hints.png@23500
	rm -rf $(SHOTS)/documents-story-4 $(SHOTS)/documents-story-5 && mkdir -p $(SHOTS)/documents-story-4
	$(SHOT_APP) --documents $(SHOTS)/documents-story-4 --clock-start 1700000000 \
	  --input $(SHOT_INPUT)/first-battle.jsonl --run-ms 19500
	cp -r $(SHOTS)/documents-story-4 $(SHOTS)/documents-story-5
	sed -i 's/"m_p_l": [0-9]*/"m_p_l": 4/' $(SHOTS)/documents-story-4/storage.json
	sed -i 's/"m_p_l": [0-9]*/"m_p_l": 5/' $(SHOTS)/documents-story-5/storage.json
	$(SHOT_BIN) --seed 13 --documents $(SHOTS)/documents-story-4 --clock-start 1700003600 \
	  --input $(SHOT_INPUT)/story-4.jsonl --run-ms 4800 --screenshot $(SHOTS)/battle-story-4-big-coin.png@4750
	$(SHOT_BIN) --seed 13 --documents $(SHOTS)/documents-story-5 --clock-start 1700003600 \
	  --input $(SHOT_INPUT)/story-5.jsonl --run-ms 6800 --screenshot $(SHOTS)/battle-story-5-alien-key.png@6750
	$(SHOT_RUN) --clock-start 1700003600 --input $(SHOT_INPUT)/modes.jsonl --run-ms 12500 \
	  --screenshot $(SHOTS)/home-game-mode.png@5000 --screenshot $(SHOTS)/game-mode.png@7000 \
	  --screenshot $(SHOTS)/home-no-tickets.png@8800 --screenshot $(SHOTS)/home-story-again.png@12400
	$(SHOT_RUN) --clock-start 1700007200 --input $(SHOT_INPUT)/roster.jsonl --run-ms 10000 \
	  --screenshot $(SHOTS)/weapons.png@6000 --screenshot $(SHOTS)/weapon-detail.png@7000 \
	  --screenshot $(SHOTS)/weapon-rank-up.png@9800
	$(SHOT_RUN) --clock-start 1700010800 --input $(SHOT_INPUT)/pets.jsonl --run-ms 17000 \
	  --screenshot $(SHOTS)/alien-pets.png@6000 --screenshot $(SHOTS)/alien-pet-gated.png@7000 \
	  --screenshot $(SHOTS)/alien-pet-unlockable.png@11000 --screenshot $(SHOTS)/alien-pet-unlocking.png@12000 \
	  --screenshot $(SHOTS)/alien-pet-owned.png@14200 --screenshot $(SHOTS)/alien-pet-rank-up.png@16900
	$(SHOT_RUN) --clock-start 1700014400 --input $(SHOT_INPUT)/avatars.jsonl --run-ms 7200 \
	  --screenshot $(SHOTS)/avatars.png@6000 --screenshot $(SHOTS)/home-after-avatar.png@7000
	$(SHOT_RUN) --clock-start 1700018000 --input $(SHOT_INPUT)/rewards.jsonl --run-ms 11500 \
	  --screenshot $(SHOTS)/home-offers.png@6200 --screenshot $(SHOTS)/home-coin-bag-claimed.png@6600 \
	  --screenshot $(SHOTS)/reward.png@8400 --screenshot $(SHOTS)/reward-collected.png@9000 \
	  --screenshot $(SHOTS)/reward-scrolled.png@11400
	$(SHOT_RUN) --clock-start 1700021600 --input $(SHOT_INPUT)/chest.jsonl --run-ms 13600 \
	  --screenshot $(SHOTS)/alien-chest.png@7500 --screenshot $(SHOTS)/alien-chest-opening.png@9000 \
	  --screenshot $(SHOTS)/alien-chest-reward.png@13500
	$(SHOT_RUN) --clock-start 1700025200 --input $(SHOT_INPUT)/battle.jsonl --run-ms 10500 \
	  --screenshot $(SHOTS)/battle-pet.png@7500 --screenshot $(SHOTS)/battle-ability.png@8300 \
	  --screenshot $(SHOTS)/battle-ability-blasts.png@10150
	$(SHOT_RUN) --clock-start 1700028800 --input $(SHOT_INPUT)/rebirth.jsonl --run-ms 14000 \
	  --screenshot $(SHOTS)/weapons-end.png@7400 --screenshot $(SHOTS)/home-reborn.png@9100 \
	  --screenshot $(SHOTS)/home-soldier-10.png@10200 --screenshot $(SHOTS)/alien-pets-end.png@12400 \
	  --screenshot $(SHOTS)/home-opens-on-soldier-10.png@13900
	@ls $(SHOTS)/*.png

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
