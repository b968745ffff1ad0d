# The table of double cases as a freestanding program for the console's
# processor: every plug-in source compiled with the console flags into an
# archive (the link takes from it only what the table reaches), the table
# and its start-up code, linked with the soft double-precision library and
# nothing else.
# Set by scripts/compare-console-doubles: ROOT (the source tree), OUT (the
# build folder), FLAGS (the console flags), SOFTFP (the library).
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
CXX := mipsel-linux-gnu-g++
PLUGIN_SOURCES := $(shell cd $(ROOT) && find plugin -name '*.cpp' | sort)
TABLE_SOURCES := tests/console/double_cases.cpp tests/console/freestanding_main.cpp tests/console/freestanding_strings.cpp
PLUGIN_OBJECTS := $(PLUGIN_SOURCES:%.cpp=$(OUT)/obj/%.o)
TABLE_OBJECTS := $(TABLE_SOURCES:%.cpp=$(OUT)/obj/%.o)

$(OUT)/double-cases: $(TABLE_OBJECTS) $(OUT)/plugin.a $(SOFTFP)
	mipsel-linux-gnu-ld -static -nostdlib -e _start -o $@ $(TABLE_OBJECTS) --start-group $(OUT)/plugin.a $(SOFTFP) --end-group

$(OUT)/plugin.a: $(PLUGIN_OBJECTS)
	rm -f $@ && mipsel-linux-gnu-ar rcs $@ $^

# The assembler's "float register should be even" notes are expected for
# single-precision code on odd registers (the console's FPU has 32 of them).
$(OUT)/obj/%.o: $(ROOT)/%.cpp
	@mkdir -p $(dir $@)
	$(CXX) -std=c++20 $(FLAGS) -Wall -Wextra -I$(ROOT)/plugin -I$(ROOT)/tests/console -MMD -MP -c $< -o $@ 2>&1 \
	  | { grep -v -e 'float register should be even' -e 'Assembler messages:' || true; }

-include $(PLUGIN_OBJECTS:.o=.d) $(TABLE_OBJECTS:.o=.d)
