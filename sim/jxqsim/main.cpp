// jxqsim: the simulated console with the stand-in game, in a window when
// started without arguments on a display, else headless from a scenario
// file or on the built-in demo.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/module_loader.h"
#include "demo.h"
#include "harness/harness.h"
#include "options.h"
#include "sample_stick.h"
#include "scenario.h"
#include "scenario_run.h"
#include "window.h"

namespace {

namespace fs = std::filesystem;

// The demo's pictures go beside the program, so repeated runs replace them.
std::string DemoFolder() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ((ec ? fs::current_path() : program.parent_path()) / "demo").string();
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return !in.bad();
}

// The boot of every run: the stick's modules, or the plug-in linked into
// jxqsim for a stick without an installation. Without a stick folder the
// run has a temporary stick of its own, which harness::Shutdown removes;
// every way out of a run goes through that.
harness::BootPlan RunPlan(const jxqsim::Options& options) {
  harness::BootPlan plan;
  plan.build = 1;
  plan.plugin = harness::PluginStart::Stick;
  plan.moduleFile = options.module;
  return plan;
}

// Which module started and how: linked into jxqsim, a host shared object
// from the stick, or the console module on the emulated processor.
void PrintStartedModules() {
  for (int i = 0; i < sim::StartedModuleCount(); ++i) {
    switch (sim::StartedModuleKind(i)) {
      case sim::ModuleKind::Linked:
        std::printf("jxqsim: started module %s, linked into jxqsim (no installation on the stick)\n",
                    sim::StartedModuleName(i));
        break;
      case sim::ModuleKind::HostFile:
        std::printf("jxqsim: started module %s, %s, a host shared object\n", sim::StartedModuleName(i),
                    sim::StartedModulePath(i));
        break;
      case sim::ModuleKind::ConsoleFile:
        std::printf("jxqsim: started module %s, %s, the console module on the emulated console processor\n",
                    sim::StartedModuleName(i), sim::StartedModulePath(i));
        break;
    }
  }
}

// The open window's run, on a fresh stick with the sample cheats; the exit code.
int RunInWindow(const jxqsim::Options& options) {
  harness::BootPlan plan = RunPlan(options);
  plan.prepareStick = jxqsim::SeedSampleStick;
  std::string error;
  if (!harness::Boot(plan, &error)) {
    std::fprintf(stderr, "jxqsim: %s\n", error.c_str());
    return 2;
  }
  PrintStartedModules();
  std::printf("jxqsim: running in the window (its title lists the keys); Escape or closing it ends the run\n");
  std::fflush(stdout);
  jxqsim::WindowOutcome outcome = jxqsim::RunWindow();
  if (outcome == jxqsim::WindowOutcome::Faulted) std::printf("jxqsim: the console faulted: %s\n", sim::FaultReport());
  if (outcome == jxqsim::WindowOutcome::DisplayLost) std::printf("jxqsim: the connection to the display broke\n");
  harness::Shutdown();
  return outcome == jxqsim::WindowOutcome::Closed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  jxqsim::Options options;
  std::string error;
  if (!jxqsim::ParseOptions(argc, argv, &options, &error)) {
    std::fputs(error.c_str(), stderr);
    return 2;
  }
  if (options.window) {
    std::string why;
    if (jxqsim::OpenWindow(&why)) return RunInWindow(options);
    std::printf("jxqsim: no window: %s; running the demo headless\n", why.c_str());
  }
  std::string name = options.demo ? "demo" : options.scenario;
  std::string text = jxqsim::kDemoScenario;
  if (!options.demo && !ReadFile(options.scenario, &text)) {
    std::fprintf(stderr, "jxqsim: cannot read %s\n", options.scenario.c_str());
    return 2;
  }
  jxqsim::Scenario scenario;
  if (!jxqsim::ParseScenario(name, text, &scenario, &error)) {
    std::fprintf(stderr, "jxqsim: %s\n", error.c_str());
    return 2;
  }
  std::string out = options.demo ? DemoFolder() : (options.out.empty() ? "." : options.out);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "jxqsim: cannot create the output folder %s\n", out.c_str());
    return 2;
  }
  harness::BootPlan plan = RunPlan(options);
  plan.memoryStick = options.stick;
  plan.build = options.build;
  plan.seed = options.seed;
  plan.firmware = options.firmware;
  if (!harness::Boot(plan, &error)) {
    std::fprintf(stderr, "jxqsim: %s\n", error.c_str());
    return 2;
  }
  PrintStartedModules();
  jxqsim::RunOutcome outcome = jxqsim::RunScenario(scenario, out, stdout);
  harness::Shutdown();
  if (options.demo && outcome == jxqsim::RunOutcome::Passed) {
    std::printf("jxqsim: the demo's pictures are in %s\n", fs::absolute(out).string().c_str());
  }
  return outcome == jxqsim::RunOutcome::Passed ? 0 : 1;
}
