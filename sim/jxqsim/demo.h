// The scenario jxqsim runs when it is started without arguments.
#pragma once

namespace jxqsim {

extern const char kDemoScenario[];

}  // namespace jxqsim
