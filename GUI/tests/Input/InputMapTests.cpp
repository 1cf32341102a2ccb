// Input maps as a menu author writes them: which mapping a key reaches, and which words of a
// GUI_INPUT block are reported.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GUI/Core/GUI.h"
#include "GUI/Elements/GUIGeneric.h"
#include "GUI/Elements/GUIScreen.h"
#include "GUI/Input/GUIElementInput.h"
#include "GUI/Input/GUIInputNameTable.h"
#include "support/ManagerHarness.h"

namespace {

// One focused generic whose GUI_INPUT block is `mappings`; each mapping sets Result.
std::string menuWithInput(const std::string& mappings) {
    // The mappings text lands between GUI_INPUT and its END, so it must close each of its own
    // commands with END and leave that outer END alone. Result starts as none, so reading none
    // after a key means that no mapping ran.
    return "GUI_VARIABLE_STRING NAME Result VALUE none END\n"
           "GUI_SCREEN\n"
           "  NAME Main\n"
           "  GUI_GENERIC\n"
           "    NAME Field\n"
           "    Z_PLANE 1\n"
           "    SCREEN_RECT 10 10 100 40\n"
           "    GUI_INPUT\n" +
           mappings +
           "    END\n"
           "  END\n"
           "END\n";
}

class InputMapTest : public ManagerHarness {
protected:
    // Loads the menu, shows it, presses `key` and returns what Result holds afterwards.
    std::string resultAfter(const std::string& mappings, int key) {
        // The script has to be registered before openShown loads it by the same name.
        addScript("input.txt", menuWithInput(mappings));
        const int id = openShown("input.txt");
        // Only the press is sent, with no release, so whatever Result holds afterwards comes from
        // the key going down.
        manager->processKey(key, true);
        return variable(id, "Result");
    }
};

// One row of the table below. The pointers are not owned; they refer to string literals, which
// outlive the tests.
struct MappingCase {
    const char* what;
    const char* mappings;
    int key;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of MappingCase. Without it a failing row
// would be printed as the raw bytes of the struct.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface is mixed in here rather than into InputMapTest, so the plain TEST_F cases
// below can share that fixture without needing a parameter.
class InputMapCases : public InputMapTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(InputMapCases, KeyReachesTheFirstMatchingMapping) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(resultAfter(c.mappings, c.key), c.expected) << c.what;
}

// Names before GUI_COMMAND are pending and the last one known is bound; mappings are then tried in
// script order. In the final row CANCEL is pending, FIRE is unknown and leaves it there, so Escape
// still sets Result to cancel. Swapping the two mappings in the ANY rows changes which one Enter
// reaches, which is why both orders are listed.
INSTANTIATE_TEST_SUITE_P(
    Mappings, InputMapCases,
    ::testing::Values(
        MappingCase{"only the last name before GUI_COMMAND counts: UP is dropped",
                    "UP DOWN GUI_COMMAND GUI_ACTION_SET_VARIABLE Result down END\n", KEY_UP, "none"},
        MappingCase{"the last name is bound", "UP DOWN GUI_COMMAND GUI_ACTION_SET_VARIABLE Result down END\n",
                    KEY_DOWN, "down"},
        MappingCase{"ANY placed first catches every code",
                    "ANY GUI_COMMAND GUI_ACTION_SET_VARIABLE Result any END\n"
                    "ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result accept END\n",
                    KEY_ENTER, "any"},
        MappingCase{"ANY placed last takes what the others leave",
                    "ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result accept END\n"
                    "ANY GUI_COMMAND GUI_ACTION_SET_VARIABLE Result any END\n",
                    KEY_ESCAPE, "any"},
        MappingCase{"an earlier mapping wins over a later ANY",
                    "ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result accept END\n"
                    "ANY GUI_COMMAND GUI_ACTION_SET_VARIABLE Result any END\n",
                    KEY_ENTER, "accept"},
        MappingCase{"a mapping with no pending name never matches",
                    "GUI_COMMAND GUI_ACTION_SET_VARIABLE Result unnamed END\n", KEY_ENTER, "none"},
        MappingCase{"the pending list empties after each GUI_COMMAND",
                    "ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result first END\n"
                    "GUI_COMMAND GUI_ACTION_SET_VARIABLE Result second END\n",
                    KEY_ESCAPE, "none"},
        MappingCase{"an unknown name keeps what was pending",
                    "CANCEL FIRE GUI_COMMAND GUI_ACTION_SET_VARIABLE Result cancel END\n", KEY_ESCAPE, "cancel"}));

TEST_F(InputMapTest, AcceptAndClickMappingsRunTheirOwnCalls) {
    addScript("input.txt", menuWithInput("ACCEPT GUI_COMMAND GUI_ACTION_SET_VARIABLE Result accept END\n"
                                         "CLICK GUI_COMMAND GUI_ACTION_SET_VARIABLE Result click END\n"));
    const int id = openShown("input.txt");
    GUIGeneric* field = guiOf(id)->getCurrentScreen()->findGeneric("Field");
    ASSERT_NE(field, nullptr);
    // The code goes straight to the generic, without the manager's handling of engine keys: 16 is
    // ACCEPT and 9 is CLICK in the name table. Result goes from accept to click, so each code ran
    // its own call and not the other's.
    field->processKey(16);
    EXPECT_EQ(variable(id, "Result"), "accept");
    field->processKey(9);
    EXPECT_EQ(variable(id, "Result"), "click");
}

TEST_F(InputMapTest, NamesOutsideTheTableAreReportedOnce) {
    addScript("input.txt", menuWithInput("FIRE ANYKEY GUI_COMMAND GUI_ACTION_SET_VARIABLE Result x END\n"));
    openShown("input.txt");
    // The unknown name is reported while the script loads; no key has been pressed at this point.
    EXPECT_EQ(consoleCount("input [FIRE] not found in mapping list"), 1);
    // A word holding the letters ANY is neither reported nor taken as ANY.
    EXPECT_EQ(consoleCount("ANYKEY"), 0);
    // The total over all names is also one, so FIRE is the only word complained about, and only
    // once.
    EXPECT_EQ(consoleCount("not found in mapping list"), 1);
}

TEST_F(InputMapTest, WordsAfterTheCallEndAreBackInTheBlock) {
    // The call ends at its END; DOWN then names the next mapping's codes.
    addScript("input.txt", menuWithInput("UP GUI_COMMAND GUI_ACTION_SET_VARIABLE Result up END\n"
                                         "DOWN GUI_COMMAND GUI_ACTION_SET_VARIABLE Result down END\n"));
    const int id = openShown("input.txt");
    // DOWN is tried first because it depends on the parser having resumed at the right word after
    // the first call's END.
    manager->processKey(KEY_DOWN, true);
    EXPECT_EQ(variable(id, "Result"), "down");
    manager->processKey(KEY_UP, true);
    EXPECT_EQ(variable(id, "Result"), "up");
    const GUIElementInput* input = guiOf(id)->getCurrentScreen()->findGeneric("Field")->getInput();
    ASSERT_NE(input, nullptr);
    // Each GUI_COMMAND makes one mapping, so two commands give two.
    EXPECT_EQ(input->getMappingCount(), 2);
}

TEST(InputNameTable, HoldsTheTwelveNamesWithTheirCodes) {
    // This test runs without the harness, so it builds the table itself before the first lookup.
    GUIInputNameTable::build();
    const struct {
        const char* name;
        int code;
    } rows[] = {{"UP", 11},    {"DOWN", 12},  {"LEFT", 13}, {"RIGHT", 14}, {"CANCEL", 15},  {"ACCEPT", 16},
                {"CLICK", 9},  {"RCLICK", 10}, {"MWUP", 8}, {"MWDOWN", 7}, {"PAGEUP", 17}, {"PAGEDOWN", 18}};
    for (const auto& row : rows) {
        int count = 0;
        const int* codes = GUIInputNameTable::find(row.name, &count);
        // A null result has to stop the test here, because codes[0] is read below.
        ASSERT_NE(codes, nullptr) << row.name;
        EXPECT_EQ(count, 1) << row.name;
        EXPECT_EQ(codes[0], row.code) << row.name;
    }
    // Starting from -1 shows that a failed lookup writes 0 to the count instead of leaving it
    // untouched.
    int count = -1;
    EXPECT_EQ(GUIInputNameTable::find("up", &count), nullptr);  // names are case-sensitive
    EXPECT_EQ(count, 0);
    // Building again changes nothing.
    GUIInputNameTable::build();
    // The failed lookup left count at 0, so the 1 expected next must come from this call. A second
    // build that appended its codes again would give 2.
    GUIInputNameTable::find("UP", &count);
    EXPECT_EQ(count, 1);
}

}  // namespace
