// The library boundary as the launcher sees it: the two handshakes and the manager's life.
#include <gtest/gtest.h>

#include <cstring>

#include "support/FakeEngine.h"
#include "GUI/Library/GUIExports.h"
#include "GUI/Library/Services.h"
#include "Interfaces/GUIManagerAPI.h"

namespace {

// ASSERT macros need a function returning void, so this uses EXPECT. If the handshake fails, the
// caller still gets the zeroed table, with null entry points.
GUIApiTable fetchApi() {
    GUIApiTable api{};
    EXPECT_EQ(GUI_api(1, 20, &api), 1);
    return api;
}

TEST(GUIApi, RefusesEveryPairButVersionOneSizeTwenty) {
    // The right version and size are not enough: a null table is refused as well.
    EXPECT_EQ(GUI_api(1, 20, nullptr), 0);

    const struct {
        int version;
        int size;
    } refused[] = {{2, 20}, {0, 20}, {1, 19}, {1, 21}, {1, 40}, {-1, -1}};
    for (const auto& pair : refused) {
        GUIApiTable api;
        // The 0xAB fill makes a stray write visible to the memcmp below, even a write of zeros.
        memset(&api, 0xAB, sizeof(api));
        GUIApiTable untouched = api;
        EXPECT_EQ(GUI_api(pair.version, pair.size, &api), 0) << pair.version << "/" << pair.size;
        EXPECT_EQ(memcmp(&api, &untouched, sizeof(api)), 0) << "a refused handshake wrote to the table";
    }
}

TEST(GUIApi, FillsTheFiveWords) {
    GUIApiTable api;
    // Zeroed first, so the non-null pointers checked below can only have been written by GUI_api.
    memset(&api, 0, sizeof(api));
    ASSERT_EQ(GUI_api(1, 20, &api), 1);
    EXPECT_EQ(api.version, 1u);
    EXPECT_EQ(api.size, 20u);
    EXPECT_NE(api.GUI_init, nullptr);
    EXPECT_NE(api.GUI_shutdown, nullptr);
    EXPECT_NE(api.GUI_getManager, nullptr);
}

TEST(GUIInit, RefusesAWrongTableAndStaysStopped) {
    GUIApiTable api = fetchApi();
    FakeEngine engine;
    EXPECT_EQ(api.GUI_init(nullptr), 0);

    const struct {
        uintptr_t version;
        uintptr_t size;
    } refused[] = {{1, 60}, {2, 64}, {0, 64}, {1, 0}};
    for (const auto& pair : refused) {
        // Each round starts from a fresh copy of the engine's table and overwrites only version
        // and size, so a refusal comes from that pair and not from a missing service.
        GUIEngineServices table = engine.table();
        table.version = pair.version;
        table.size = pair.size;
        EXPECT_EQ(api.GUI_init(&table), 0) << pair.version << "/" << pair.size;
        EXPECT_EQ(api.GUI_getManager(), nullptr);
        EXPECT_EQ(servicesInUse, nullptr);
    }
}

TEST(GUIInit, KeepsItsOwnCopyAndOneManager) {
    GUIApiTable api = fetchApi();
    FakeEngine engine;
    GUIEngineServices table = engine.table();
    ASSERT_EQ(api.GUI_init(&table), 1);
    GUIManagerAPI* manager = api.GUI_getManager();
    ASSERT_NE(manager, nullptr);
    // The library points at its own services object, not at the caller's table.
    EXPECT_EQ(servicesInUse, &services);

    // Later changes to the host's table are not seen.
    table.consolePrintf = nullptr;
    // The engine still holds the original pointer, since only the local copy was cleared.
    EXPECT_EQ(services.consolePrintf, engine.table().consolePrintf);

    // A second start copies the table again and keeps the singleton.
    ASSERT_EQ(api.GUI_init(&engine.table()), 1);
    // There was no shutdown between the two starts, so a manager pointer fetched after the first
    // one is still the current one.
    EXPECT_EQ(api.GUI_getManager(), manager);

    // Starts are not counted: one shutdown ends both.
    api.GUI_shutdown();
    EXPECT_EQ(api.GUI_getManager(), nullptr);
    EXPECT_EQ(servicesInUse, nullptr);
}

TEST(GUIInit, StartsAgainAfterShutdown) {
    GUIApiTable api = fetchApi();
    FakeEngine engine;
    ASSERT_EQ(api.GUI_init(&engine.table()), 1);
    api.GUI_shutdown();
    ASSERT_EQ(api.GUI_init(&engine.table()), 1);
    EXPECT_NE(api.GUI_getManager(), nullptr);
    // The manager and services are global to the process, so the test stops the library before its
    // local engine goes away.
    api.GUI_shutdown();
    EXPECT_EQ(api.GUI_getManager(), nullptr);
}

}  // namespace
