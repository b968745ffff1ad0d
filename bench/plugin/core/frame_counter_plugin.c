/* A qemu user-mode plugin that counts the guest instructions of one thread's
 * frames: from each execution of the block at begin= up to the next one at
 * end=, on the same thread (each guest thread is its own vCPU). The first
 * execution of the block at zero= forgets what was counted before it.
 * Prints the frames counted and their mean at exit. Built against qemu's
 * plugin interface, version 1; the few declarations it uses are here. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
typedef struct qemu_info_t qemu_info_t;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void* userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb* tb);
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { kMaxThreads = 64 };

/* One guest thread's count. The console's lockstep runs one thread at a
 * time, so no two threads update the totals at once. */
struct ThreadCount {
  uint64_t executed;   /* instructions so far */
  uint64_t frameStart; /* executed at the frame's begin block */
  int inFrame;
};
static struct ThreadCount threads[kMaxThreads];
static uint64_t beginAddress, endAddress, zeroAddress;
static uint64_t frames, frameInstructions, fewest = UINT64_MAX, most;

/* Block kinds, packed with the block's instruction count into userdata. */
enum { kPlain = 0, kBegin = 1, kEnd = 2, kZero = 4 };

static void BlockExecuted(unsigned int vcpu, void* userdata) {
  uintptr_t packed = (uintptr_t)userdata;
  uint64_t instructions = packed >> 3;
  struct ThreadCount* t = &threads[vcpu % kMaxThreads];
  if (packed & kZero) {
    frames = frameInstructions = most = 0;
    fewest = UINT64_MAX;
    for (int i = 0; i < kMaxThreads; i++) threads[i].inFrame = 0;
  }
  if ((packed & kEnd) && t->inFrame) {
    uint64_t frame = t->executed - t->frameStart;
    frames++;
    frameInstructions += frame;
    if (frame < fewest) fewest = frame;
    if (frame > most) most = frame;
    t->inFrame = 0;
  }
  if (packed & kBegin) {
    t->frameStart = t->executed;
    t->inFrame = 1;
  }
  t->executed += instructions;
}

static void BlockTranslated(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
  (void)id;
  uint64_t at = qemu_plugin_tb_vaddr(tb);
  uintptr_t packed = (uintptr_t)qemu_plugin_tb_n_insns(tb) << 3;
  if (at == beginAddress) packed |= kBegin;
  if (at == endAddress) packed |= kEnd;
  if (at == zeroAddress) packed |= kZero;
  qemu_plugin_register_vcpu_tb_exec_cb(tb, BlockExecuted, QEMU_PLUGIN_CB_NO_REGS, (void*)packed);
}

static void Report(qemu_plugin_id_t id, void* userdata) {
  (void)id;
  (void)userdata;
  char text[200];
  if (frames == 0) {
    snprintf(text, sizeof text, "frames 0\n");
  } else {
    snprintf(text, sizeof text, "frames %" PRIu64 " instructions %" PRIu64 " per-frame %" PRIu64 " fewest %" PRIu64
             " most %" PRIu64 "\n", frames, frameInstructions, (frameInstructions + frames / 2) / frames, fewest, most);
  }
  qemu_plugin_outs(text);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv) {
  (void)info;
  for (int i = 0; i < argc; i++) {
    if (strncmp(argv[i], "begin=", 6) == 0) beginAddress = strtoull(argv[i] + 6, NULL, 0);
    if (strncmp(argv[i], "end=", 4) == 0) endAddress = strtoull(argv[i] + 4, NULL, 0);
    if (strncmp(argv[i], "zero=", 5) == 0) zeroAddress = strtoull(argv[i] + 5, NULL, 0);
  }
  if (beginAddress == 0 || endAddress == 0) return -1;
  qemu_plugin_register_vcpu_tb_trans_cb(id, BlockTranslated);
  qemu_plugin_register_atexit_cb(id, Report, NULL);
  return 0;
}
