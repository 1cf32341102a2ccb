/*
 * Turns declaration blocks into owned variable objects and finds them by name. A declaration word
 * picks a creation function from a table shared by all managers; the new object reads its own
 * keywords, then is stored unless its name is taken. Lookups use the hash index until the first
 * sort and halving after it. Both hold pointers to the same objects, so sorting leaves the index
 * valid.
 */
#include "GUI/Variables/GUIVariableManager.h"

#include <cstdlib>

#include "GUI/Library/Services.h"
#include "GUI/Script/GUIParser.h"
#include "GUI/Variables/GUIVariableFloat.h"
#include "GUI/Variables/GUIVariableInteger.h"
#include "GUI/Variables/GUIVariableNumeric.h"
#include "GUI/Variables/GUIVariableString.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

GUIVariable* createInteger(GUIResourceManager*) { return new GUIVariableInteger(); }
GUIVariable* createFloat(GUIResourceManager*) { return new GUIVariableFloat(); }
GUIVariable* createString(GUIResourceManager*) { return new GUIVariableString(); }

struct Declaration {
    const char* word;
    GUIVariableManager::Factory create;
};

// Constant-initialized, so that registrations made while the library loads find the built-in
// words in place whatever the order of initialization.
Declaration declarations[GUIVariableManager::mMAX_DECLARATIONS] = {
    {"GUI_VARIABLE_INTEGER", &createInteger},
    {"GUI_VARIABLE_FLOAT", &createFloat},
    {"GUI_VARIABLE_STRING", &createString},
};
int declarationCount = 3;

constexpr int kGrowBy = 10;

// qsort passes pointers to the array's elements, which are pointers themselves, hence the double
// indirection. The order must match the strcmpx test in getVariable, or halving would miss names.
int compareByName(const void* a, const void* b) {
    const GUIVariable* left = *static_cast<GUIVariable* const*>(a);
    const GUIVariable* right = *static_cast<GUIVariable* const*>(b);
    return strcmpx(left->getName(), right->getName());
}

}  // namespace

// The word is kept as a pointer, not copied, so its text must outlive the table. With three
// built-in words, five of the eight slots are free.
bool GUIVariableManager::registerDeclaration(const char* word, Factory create) {
    if (!word || !create || declarationCount >= mMAX_DECLARATIONS) return false;
    for (int i = 0; i < declarationCount; ++i) {
        if (StringsIdentical(declarations[i].word, word)) return false;
    }
    declarations[declarationCount++] = Declaration{word, create};
    return true;
}

GUIVariableManager::GUIVariableManager()
    : initialized(false), capacity(0), count(0), variables(nullptr), sorted(false) {}

// The index is destroyed after this body and frees only its slots, so it never touches the deleted
// variables.
GUIVariableManager::~GUIVariableManager() {
    for (int i = 0; i < count; ++i) delete variables[i];
    freex(variables);
    variables = nullptr;
    count = capacity = 0;
    initialized = false;
}

void GUIVariableManager::initialize() {
    initialized = true;
    sorted = false;
}

void GUIVariableManager::parseForVariable(const char* token, GUIParser* parser, GUIResourceManager* resources) {
    if (!token || !parser) return;
    GUIVariable* variable = nullptr;
    for (int i = 0; i < declarationCount && !variable; ++i) {
        if (StringsIdentical(token, declarations[i].word)) variable = declarations[i].create(resources);
    }
    if (!variable) return;

    // The end of the text closes a block just as END does, and the variable is still introduced.
    // The name is checked only afterwards, so a duplicate's block is read to its end too.
    for (const char* keyword = parser->getNextToken(); keyword && !StringsIdentical(keyword, "END");
         keyword = parser->getNextToken()) {
        if (!variable->processToken(keyword, parser)) {
            services.consolePrintf("Unknown variable token: [%s]\n", keyword);
        }
    }
    introduceVariable(variable);
}

void GUIVariableManager::introduceVariable(GUIVariable* variable) {
    if (!variable) return;
    // The caller must not use its pointer after this call, since a duplicate is gone by then.
    if (getVariable(variable->getName())) {
        delete variable;
        return;
    }
    if (count == capacity) {
        // Grows by half (at least kGrowBy slots), so that a long table is not copied anew
        // every ten declarations.
        capacity += capacity / 2 > kGrowBy ? capacity / 2 : kGrowBy;
        variables = static_cast<GUIVariable**>(reallocx(variables, sizeof(GUIVariable*) * capacity));
    }
    // The time base is 0 after construction, so without this a running value would count its
    // elapsed time from there.
    if (variable->isOfType(GUIVariableNumeric::mGUI_VARIABLE_TYPE)) {
        static_cast<GUIVariableNumeric*>(variable)->initializeTimeOriginInMS();
    }
    variable->initializeCurrentValue();
    variables[count++] = variable;
    index.add(variable);
    // Lookups of a sorted table search by halving, so a late variable keeps the order.
    if (sorted) sort();
}

GUIVariable* GUIVariableManager::getVariable(const char* name) const {
    if (!name) return nullptr;
    if (!sorted) return index.find(name);
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        // With five variables the first probe is at 2; a name ordered before it leaves 0 to 1, and
        // the next probe is at 0.
        const int middle = low + (high - low) / 2;
        const int order = strcmpx(name, variables[middle]->getName());
        if (order == 0) return variables[middle];
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

// Even an empty table counts as sorted, and from then on each added variable sorts it again.
void GUIVariableManager::sort() {
    if (count > 1) qsort(variables, static_cast<size_t>(count), sizeof(GUIVariable*), &compareByName);
    sorted = true;
}

void GUIVariableManager::ClearModified() {
    for (int i = 0; i < count; ++i) variables[i]->SetModified(false);
}
