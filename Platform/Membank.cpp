/*
 * Keeps the memory budget and the initialized flag as process-wide atomics, and usage hints and
 * allocation tags as per-thread stacks. Nothing here allocates: callers read the labels back, as
 * tagIndex in Platform/Memory.cpp does through MembankCurrentAllocTag when a block has no tag.
 * Each push needs one pop on the same thread, even a push that returned false.
 */
#include "Platform/Membank.h"

#include <atomic>

namespace {

std::atomic<bool> initialized{false};
std::atomic<size_t> budget{0};
std::atomic<int> ensureStatus{0};

// Hints and tags are per thread: an audio thread's labels never leak into the main thread's.
struct LabelStacks {
    int currentHint = 0;
    int hints[MEMBANK_STACK_DEPTH];
    int hintDepth = 0;
    int hintOverflow = 0;  // pushes refused for depth, popped before the stored ones
    const char* tags[MEMBANK_STACK_DEPTH];
    int tagDepth = 0;
    int tagOverflow = 0;
};

thread_local LabelStacks stacks;

}  // namespace

bool MembankInitialize(size_t bytes) {
    budget.store(bytes);
    initialized.store(true);
    return true;
}

void MembankSetEnsureStatus(int state) { ensureStatus.store(state); }

void MembankShutdown() {
    initialized.store(false);
    budget.store(0);
}

bool MembankIsInitialized() { return initialized.load(); }

size_t MembankBudget() { return budget.load(); }

void MembankGiveUsageHint(int hint) { stacks.currentHint = hint; }

bool MembankPushUsageHint() {
    if (stacks.hintDepth == MEMBANK_STACK_DEPTH) {
        ++stacks.hintOverflow;
        return false;
    }
    // Saves the hint in force, not a new one; the caller sets the new hint afterwards with
    // MembankGiveUsageHint.
    stacks.hints[stacks.hintDepth++] = stacks.currentHint;
    return true;
}

bool MembankPopUsageHint() {
    // After 33 pushes the first pop only takes back the refused one, so the 32 stored entries stay
    // matched to their own pops.
    if (stacks.hintOverflow > 0) {
        --stacks.hintOverflow;
        return true;
    }
    if (stacks.hintDepth == 0) return false;
    stacks.currentHint = stacks.hints[--stacks.hintDepth];
    return true;
}

int MembankCurrentUsageHint() { return stacks.currentHint; }

bool MembankPushAllocTag(const char* tag, int /*number*/) {
    if (stacks.tagDepth == MEMBANK_STACK_DEPTH) {
        ++stacks.tagOverflow;
        return false;
    }
    stacks.tags[stacks.tagDepth++] = tag;
    return true;
}

bool MembankPopAllocTag() {
    if (stacks.tagOverflow > 0) {
        --stacks.tagOverflow;
        return true;
    }
    if (stacks.tagDepth == 0) return false;
    --stacks.tagDepth;
    return true;
}

const char* MembankCurrentAllocTag() {
    return stacks.tagDepth > 0 ? stacks.tags[stacks.tagDepth - 1] : nullptr;
}

MembankUsageType::MembankUsageType(int hint) {
    // The push must come first, because it saves the old hint that the next call overwrites.
    MembankPushUsageHint();
    MembankGiveUsageHint(hint);
}

MembankUsageType::~MembankUsageType() { MembankPopUsageHint(); }
