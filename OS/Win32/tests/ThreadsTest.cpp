// Threads, events, semaphores, waits and thread message queues.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "OS/Win32/LastError.h"
#include "OS/Win32/Synchronization.h"
#include "OS/Win32/ThreadMessages.h"
#include "OS/Win32/Threads.h"

namespace {

// Exercises threads, message queues, events, semaphores and interlocked operations through the
// Win32 calls. The small thread functions return a count or a wait result as their exit code,
// which the test reads with GetExitCodeThread once the thread's handle is signalled. Waits with a
// zero timeout serve as probes of an object's state, though a successful probe also takes an
// auto-reset event or one semaphore count. Some tests post to the test thread's own queue and must
// leave it empty for those that follow.
DWORD WINAPI returnParameter(LPVOID parameter) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)); }

// Waits for WM_QUIT (through MsgWaitForMultipleObjects) and returns the WM_USER messages seen.
DWORD WINAPI messageLoop(LPVOID) {
    DWORD userMessages = 0;
    for (;;) {
        // With no handles given, the queue itself has index 0, so a message shows as
        // WAIT_OBJECT_0.
        const DWORD result = MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        if (result != WAIT_OBJECT_0) return 0xBAD;
        MSG message;
        // Takes out all that is queued before waiting again, since several posts may lie behind
        // one wake-up.
        while (Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return userMessages;
            if (message.message == WM_USER) ++userMessages;
        }
    }
}

TEST(Threads, ExitCodeAndHandleSignalledAtEnd) {
    DWORD id = 0;
    // 42 travels in the pointer argument itself and comes back as the exit code.
    HANDLE thread = CreateThread(nullptr, 0, returnParameter, reinterpret_cast<LPVOID>(uintptr_t{42}), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    // A finished thread's handle stays signalled for every later wait.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Hands the wait's result on as the exit code, so the test can see how the wait ended.
DWORD WINAPI waitForEvent(LPVOID parameter) { return WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE); }

TEST(Threads, PriorityIsRecorded) {
    // Manual-reset and not set, so it keeps the thread alive while its priority is read and
    // changed.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, waitForEvent, release, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ABOVE_NORMAL);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    // Starts at 1 because WAIT_OBJECT_0 is 0, and a code that was never written would otherwise
    // pass.
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(release);
}

// A receiver makes its queue with its first message call and then says it is ready.
struct Receiver {
    HANDLE ready;
    bool byWait;  // the first message call: a message wait, else a peek
};

void makeQueue(bool byWait) {
    MSG message;
    if (byWait)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    else
        Win32PeekThreadMessage(&message, WM_USER, WM_USER, PM_NOREMOVE);
}

DWORD WINAPI readyMessageLoop(LPVOID parameter) {
    const auto* receiver = static_cast<const Receiver*>(parameter);
    makeQueue(receiver->byWait);
    SetEvent(receiver->ready);
    return messageLoop(nullptr);
}

// Once the thread has its queue, messages posted at once all arrive, in every round.
TEST(ThreadMessages, PostedOnceTheQueueIsMadeAreNeverLost) {
    for (int round = 0; round < 50; ++round) {
        Receiver receiver{CreateEventA(nullptr, FALSE, FALSE, nullptr), round % 2 == 1};
        DWORD id = 0;
        HANDLE thread = CreateThread(nullptr, 0, readyMessageLoop, &receiver, 0, &id);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(receiver.ready, INFINITE), WAIT_OBJECT_0);
        CloseHandle(receiver.ready);
        ASSERT_TRUE(PostThreadMessageA(id, WM_USER, 0, 0));
        ASSERT_TRUE(PostThreadMessageA(id, WM_USER, 0, 0));
        ASSERT_TRUE(PostThreadMessageA(id, WM_QUIT, 0, 0));
        ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, 2u);
        CloseHandle(thread);
        // The thread is gone: its id no longer takes messages.
        EXPECT_FALSE(PostThreadMessageA(id, WM_USER, 0, 0));
    }
}

// A thread's queue appears with its first message call, as on the platform: until then a post
// to it is refused with ERROR_INVALID_THREAD_ID, whether we started the thread or not, and asking
// for its id or waiting on an event does not make the queue.
struct QueueCase {
    const char* name;
    bool startedByUs;  // CreateThread, else a thread we did not start (as the main thread)
    bool byWait;
};

struct GatedReceiver {
    bool byWait;
    HANDLE idKnown;
    HANDLE go;
    HANDLE ready;
    DWORD id;
};

DWORD WINAPI gatedMessageLoop(LPVOID parameter) {
    auto* receiver = static_cast<GatedReceiver*>(parameter);
    receiver->id = GetCurrentThreadId();
    SetEvent(receiver->idKnown);
    WaitForSingleObject(receiver->go, INFINITE);
    makeQueue(receiver->byWait);
    SetEvent(receiver->ready);
    return messageLoop(nullptr);
}

class ThreadQueueCreation : public ::testing::TestWithParam<QueueCase> {};

TEST_P(ThreadQueueCreation, PostsAreRefusedUntilTheFirstMessageCall) {
    GatedReceiver receiver{GetParam().byWait, CreateEventA(nullptr, TRUE, FALSE, nullptr),
                           CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr), 0};
    std::atomic<DWORD> foreignResult{0};
    HANDLE started = nullptr;
    std::thread foreign;
    if (GetParam().startedByUs) {
        started = CreateThread(nullptr, 0, gatedMessageLoop, &receiver, 0, nullptr);
        ASSERT_NE(started, nullptr);
    } else {
        foreign = std::thread([&] { foreignResult = gatedMessageLoop(&receiver); });
    }
    ASSERT_EQ(WaitForSingleObject(receiver.idKnown, INFINITE), WAIT_OBJECT_0);
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageA(receiver.id, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    SetEvent(receiver.go);
    ASSERT_EQ(WaitForSingleObject(receiver.ready, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(PostThreadMessageA(receiver.id, WM_USER, 0, 0));
    EXPECT_TRUE(PostThreadMessageA(receiver.id, WM_QUIT, 0, 0));
    DWORD code = 0;
    if (started) {
        EXPECT_EQ(WaitForSingleObject(started, INFINITE), WAIT_OBJECT_0);
        GetExitCodeThread(started, &code);
        CloseHandle(started);
    } else {
        foreign.join();
        code = foreignResult;
    }
    EXPECT_EQ(code, 1u);  // the refused message never arrived, the later one did
    for (HANDLE event : {receiver.idKnown, receiver.go, receiver.ready}) CloseHandle(event);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadQueueCreation,
                         ::testing::Values(QueueCase{"StartedByPeek", true, false}, QueueCase{"StartedByWait", true, true},
                                           QueueCase{"ForeignByPeek", false, false},
                                           QueueCase{"ForeignByWait", false, true}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// A message wait ends only for a message that came since the thread last looked at its queue: a
// peek that leaves a message, or takes one of two, leaves nothing new to wake for. (A thread that
// peeks, leaves a message and then waits for more would hang on the platform.)
TEST(ThreadMessages, AWaitWakesOnlyForMessagesNotYetSeen) {
    const DWORD self = GetCurrentThreadId();
    MSG message;
    EXPECT_FALSE(Win32PeekThreadMessage(&message, 0, 0, PM_NOREMOVE));  // makes the queue
    ASSERT_TRUE(PostThreadMessageA(self, WM_USER, 1, 0));
    ASSERT_TRUE(Win32PeekThreadMessage(&message, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);

    ASSERT_TRUE(PostThreadMessageA(self, WM_USER, 2, 0));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    // Waiting is not looking: the message is still new to the next wait.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    // A filtered peek that finds nothing still looks.
    EXPECT_FALSE(Win32PeekThreadMessage(&message, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    // Taking one of the two leaves the other in the queue, already seen.
    ASSERT_TRUE(Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    // A post from another thread during the wait ends it.
    std::thread poster([self] {
        Sleep(20);
        PostThreadMessageA(self, WM_USER, 3, 0);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    poster.join();
    int left = 0;
    while (Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE)) ++left;
    EXPECT_EQ(left, 2);
}

TEST(ThreadMessages, PeekFiltersRangeAndKeepsWithoutRemove) {
    const DWORD self = GetCurrentThreadId();
    MSG message;
    Win32PeekThreadMessage(&message, 0, 0, PM_NOREMOVE);  // the first message call makes the queue
    ASSERT_TRUE(PostThreadMessageA(self, WM_USER + 5, 7, 8));
    ASSERT_TRUE(PostThreadMessageA(self, WM_USER + 1, 1, 2));
    ASSERT_TRUE(Win32PeekThreadMessage(&message, WM_USER, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_EQ(message.lParam, 8);
    ASSERT_TRUE(Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE));
    // A message in the queue ends a message wait at once, and only then.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    ASSERT_TRUE(PostThreadMessageA(self, WM_USER, 0, 0));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE);
}

TEST(Events, AutoResetIsTakenByOneWaitManualStaysSet) {
    // The second argument chooses manual reset and the third the initial state: this event is
    // auto-reset and clear, the next manual-reset and set.
    HANDLE autoEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE manualEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    ASSERT_NE(autoEvent, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    SetEvent(autoEvent);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    ResetEvent(manualEvent);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 10), WAIT_TIMEOUT);
    // Any-of returns the lowest signalled index; all-of needs every object.
    HANDLE both[2] = {autoEvent, manualEvent};
    SetEvent(manualEvent);
    // autoEvent was used up by the wait above, so only index 1 is signalled.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    SetEvent(autoEvent);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    // The successful wait for both also took the auto-reset event.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    CloseHandle(autoEvent);
    CloseHandle(manualEvent);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(autoEvent));
}

TEST(Semaphores, CountAndMaximum) {
    // Starts at 0 with a maximum of 2.
    HANDLE semaphore = CreateSemaphoreA(nullptr, 0, 2, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 0);
    // Beyond the maximum: refused, count unchanged.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    // The refused release still reports the count it found.
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    // A starting count of 3 above the maximum of 2 gives no semaphore at all.
    EXPECT_EQ(CreateSemaphoreA(nullptr, 3, 2, nullptr), nullptr);
    CloseHandle(semaphore);
}

// Lives on the test's stack and is used by both threads, so the test must wait for them before it
// returns. The counter is atomic because both add to it.
struct Handoff {
    HANDLE semaphore;
    std::atomic<int> taken{0};
};

// Takes exactly five counts and waits without limit for each, so two such threads need ten
// releases, and with fewer one would never end.
DWORD WINAPI takeFive(LPVOID parameter) {
    auto* handoff = static_cast<Handoff*>(parameter);
    for (int i = 0; i < 5; ++i) {
        if (WaitForSingleObject(handoff->semaphore, INFINITE) != WAIT_OBJECT_0) return 1;
        handoff->taken.fetch_add(1);
    }
    return 0;
}

// Releases from one thread wake a waiter in another, each release taken exactly once.
TEST(Semaphores, WakeWaitersAcrossThreads) {
    Handoff handoff;
    // A maximum of 10 leaves room for all ten releases even if neither thread has run yet.
    handoff.semaphore = CreateSemaphoreA(nullptr, 0, 10, nullptr);
    HANDLE threads[2];
    threads[0] = CreateThread(nullptr, 0, takeFive, &handoff, 0, nullptr);
    threads[1] = CreateThread(nullptr, 0, takeFive, &handoff, 0, nullptr);
    for (int i = 0; i < 10; ++i) {
        while (!ReleaseSemaphore(handoff.semaphore, 1, nullptr)) Sleep(1);
    }
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(handoff.taken.load(), 10);
    // Ten releases and ten takes leave the count at zero.
    EXPECT_EQ(WaitForSingleObject(handoff.semaphore, 0), WAIT_TIMEOUT);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
    CloseHandle(handoff.semaphore);
}

DWORD WINAPI waitBriefly(LPVOID parameter) { return WaitForSingleObject(static_cast<HANDLE>(parameter), 200); }

// Closing a handle while another thread waits on it neither frees the object under the waiter
// nor ends the wait early with a false signal.
TEST(Waits, HandleClosedDuringAWait) {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, waitBriefly, event, 0, nullptr);
    // Gives the thread time to enter its wait. The 20 ms are well below its 200 ms limit, so the
    // close is meant to fall in the middle of the wait.
    Sleep(20);
    EXPECT_TRUE(CloseHandle(event));
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    // The waiter ran to its own time limit. WAIT_OBJECT_0 here would be a false signal, and
    // WAIT_FAILED would mean that the close broke the wait.
    EXPECT_EQ(code, WAIT_TIMEOUT);
    CloseHandle(thread);
}

// A message wait on objects reports the object first, then the queue.
TEST(Waits, MessageWaitOnObjectsAndQueue) {
    HANDLE event = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    MSG message;
    Win32PeekThreadMessage(&message, 0, 0, PM_NOREMOVE);  // the first message call makes the queue
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    ASSERT_TRUE(Win32PeekThreadMessage(&message, 0, 0, PM_REMOVE));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    HANDLE bogus = reinterpret_cast<HANDLE>(0x1234);
    EXPECT_EQ(WaitForSingleObject(bogus, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(event);
}

TEST(Interlocked, ReturnValues) {
    LONG volatile value = 5;
    // Increment and decrement return the new value, while exchange and compare-exchange return the
    // old one.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    // The last argument is the value compared with: 9 is not 8, so nothing is stored. Below, 9
    // matches and 1 goes in, yet both calls return 9, so the return value has to be compared with
    // that argument to tell them apart.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);
}

}  // namespace
