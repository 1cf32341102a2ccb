/*
 * Loads menu scripts as dialogs, keeps the loaded ones in `dialogs` and the visible ones also in
 * `shown`, front first, and drives frames, keys and the mouse through that stack. Opening puts a
 * dialog on `dialogs` only; showing goes through GUIDialog::setActive, which calls back here to
 * change the stack and the pause count. Frames and input walk a copy of the stack taken between
 * beginPass and endPass, so scripts may change the stack meanwhile. Ids are what outside callers
 * hold: 0 means no dialog, and an unknown id makes a call do nothing. The lists, the text entry
 * and the base drawing state exist only between initialize and shutdown.
 */
#include "GUI/Manager/GUIManager.h"

#include "Containers/LinkedList.h"
#include "GUI/Actions/BuiltIn/GUIActionTextEntryHelper.h"
#include "GUI/Actions/BuiltIn/GUITextEntry.h"
#include "GUI/Core/GUI.h"
#include "GUI/Core/GUIFlags.h"
#include "GUI/Drawing/GUIQuadState.h"
#include "GUI/Library/Services.h"
#include "GUI/Manager/GUIActionDialog.h"
#include "GUI/Manager/GUIDialog.h"
#include "GUI/Manager/GUIKeyMap.h"
#include "Interfaces/RenderSettings.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"

namespace {

// Null before createInstance and again after destroyInstance; getInstance hands it out as it is.
GUIManager* instance = nullptr;

// The GUI's own coordinate space. Display sizes are divided by these to get the scale, so 1280 x
// 960 gives 2.0 both ways.
constexpr float kGUIWidth = 640.0f;
constexpr float kGUIHeight = 480.0f;

LinkedList* createList() {
    LinkedList* list = new LinkedList();
    const Container::GrowthStyle style = Container::GROW_BY_INCREMENT;
    list->initialize(4, 4, style);
    return list;
}

// Does away with the list alone; shutdown deletes the dialogs themselves before it passes their
// list here.
void destroyList(LinkedList* list) {
    if (!list) return;
    list->shutdown();
    delete list;
}

// Walks a list of pointers front to back; `visit` returns false to stop.
template <class T, class F>
void forEach(LinkedList* list, F visit) {
    // A null list counts as empty, so lookups before initialize or after shutdown simply find
    // nothing.
    if (!list) return;
    BiDirectionalIterator* it = list->createBiDirectionalIterator();
    list->rewindIterator(it);
    while (it->isValid()) {
        if (!visit(static_cast<T*>(it->get()))) break;
        // The iterator still stands on the visited node when `visit` returns. A visitor may
        // therefore delete the object the node points to, as shutdown does, but must not remove
        // the node from the list.
        it->moveForward(1);
    }
    list->destroyIterator(it);
}

}  // namespace

// The manager's constructor and destructor are private, and this friend is the way to them. The
// memory comes from mallocx with placement new, so destruction must be the matching pair: an
// explicit destructor call, then freex, never a plain delete.
struct GUIManagerAccess {
    static GUIManager* create() {
        void* block = mallocx(sizeof(GUIManager), "GUI::New");
        return new (block) GUIManager();
    }
    static void destroy(GUIManager* manager) {
        manager->~GUIManager();
        freex(manager);
    }
};

// ---- Lifetime --------------------------------------------------------------------------------

GUIManager* GUIManager::createInstance() {
    if (!instance) {
        // The pointer is stored before initialize runs, so code reached from there already gets
        // this object from getInstance.
        instance = GUIManagerAccess::create();
        instance->initialize();
    }
    return instance;
}

void GUIManager::destroyInstance() {
    if (instance) {
        // The destructor runs shutdown while `instance` is still set; it is cleared only
        // afterwards. A later createInstance then builds a new manager whose ids start at 1 again.
        GUIManagerAccess::destroy(instance);
        instance = nullptr;
    }
}

GUIManager* GUIManager::getInstance() { return instance; }

GUIManager::GUIManager() = default;

GUIManager::~GUIManager() { shutdown(); }

void GUIManager::initialize() {
    shown = createList();
    dialogs = createList();
    actions = createList();
    // Kept pushed for the manager's whole life, so the drawing-state stack lives as long.
    baseState = newTagged<GUIQuadState>("GUI::New", true);
    textEntry = newTagged<GUITextEntry>("GUI::New");
    initialized = true;
}

void GUIManager::shutdown() {
    // Makes a second call harmless: the destructor calls this whatever state the manager is in.
    if (!initialized) return;
    destroyList(shown);
    shown = nullptr;
    // The dialogs go before the text entry, because each was given a helper action that was built
    // with the text entry's pointer.
    forEach<GUIDialog>(dialogs, [](GUIDialog* dialog) {
        deleteTagged(dialog);
        return true;
    });
    destroyList(dialogs);
    dialogs = nullptr;
    // The registered actions belong to the engine; only the list that held them is ours.
    destroyList(actions);
    actions = nullptr;
    deleteTagged(baseState);
    baseState = nullptr;
    deleteTagged(textEntry);
    textEntry = nullptr;
    forgetRefusals();
    freex(passDialogs);
    passDialogs = nullptr;
    passDialogsUsed = passDialogsCapacity = 0;
    initialized = false;
}

// ---- Dialogs and the stack -------------------------------------------------------------------

GUIDialog* GUIManager::findDialogById(int id) const {
    GUIDialog* found = nullptr;
    // An unloaded dialog has id 0, and openDialog and findDialog answer 0 for failure, so 0 must
    // never match a dialog.
    if (id == 0) return nullptr;
    forEach<GUIDialog>(dialogs, [&](GUIDialog* dialog) {
        if (dialog->getId() != id) return true;
        found = dialog;
        return false;
    });
    return found;
}

// Being on this list is the whole meaning of shown; dialogs keep no flag of their own. Entries are
// compared by address and not dereferenced.
bool GUIManager::isShown(const GUIDialog* dialog) const {
    bool found = false;
    forEach<GUIDialog>(shown, [&](GUIDialog* candidate) {
        found = candidate == dialog;
        return !found;
    });
    return found;
}

void GUIManager::removeShown(GUIDialog* dialog) {
    if (shown) shown->removeElement(dialog);
}

void GUIManager::addShownToFront(GUIDialog* dialog) {
    if (!shown) return;
    // Removing first keeps a dialog on the stack at most once and turns a repeated show into a
    // raise: with A, B, C shown, showing C gives C, A, B.
    shown->removeElement(dialog);
    shown->addToFrontOfList(dialog);
}

// Callers settle the pause count beforehand, since nothing here does: destroyDialog adjusts it,
// and renderFrame passes only hidden dialogs.
void GUIManager::deleteDialog(GUIDialog* dialog) {
    shown->removeElement(dialog);
    dialogs->removeElement(dialog);
    // The slices of all nested passes lie below passDialogsUsed, so this one loop reaches each of
    // them. An entry left in place would dangle; a null one is skipped by stillShown.
    for (int i = 0; i < passDialogsUsed; ++i) {
        if (passDialogs[i] == dialog) passDialogs[i] = nullptr;
    }
    deleteTagged(dialog);
    // Room for a new dialog again: a refusal from now on is news.
    forgetRefusals();
}

bool GUIManager::anyShownHasFlags(unsigned mask) const {
    bool found = false;
    forEach<GUIDialog>(shown, [&](GUIDialog* dialog) {
        found = dialog->getGUI()->TestGUIFlags(mask, false);
        return !found;
    });
    return found;
}

void GUIManager::beginPass(PassOrder& order) {
    // The slice begins where the enclosing passes end. If a frame pass holds 3 dialogs (first 0,
    // used 3) and a script routes a key with 2 shown, the inner pass gets first 3 and needs room
    // for 5.
    order.first = passDialogsUsed;
    // Set before anything can fail: the early return below then leaves an empty pass that the
    // caller can still loop over and end.
    order.count = 0;
    const int needed = passDialogsUsed + shown->getNumberOfElements();
    if (needed > passDialogsCapacity) {
        // Capacity starts at 16 and doubles until it fits, so needing 20 entries gives 32.
        int capacity = passDialogsCapacity > 0 ? passDialogsCapacity : 16;
        while (capacity < needed) capacity *= 2;
        const size_t bytes = sizeof(GUIDialog*) * static_cast<size_t>(capacity);
        GUIDialog** grown =
            static_cast<GUIDialog**>(passDialogs ? reallocx(passDialogs, bytes) : mallocx(bytes, "GUI::New"));
        if (!grown) return;
        passDialogs = grown;
        passDialogsCapacity = capacity;
    }
    forEach<GUIDialog>(shown, [&](GUIDialog* dialog) {
        passDialogs[order.first + order.count++] = dialog;
        return true;
    });
    passDialogsUsed = order.first + order.count;
}

// Gives the slice back by lowering the mark to where it began. Passes must end in the reverse
// order of their beginning, which is why the loops over a pass leave by break and not by return.
void GUIManager::endPass(PassOrder& order) { passDialogsUsed = order.first; }

bool GUIManager::stillShown(const GUIDialog* dialog) const { return dialog && isShown(dialog); }

bool GUIManager::isCursorWanted() { return anyShownHasFlags(GUI_FLAG_USE_CURSOR); }

bool GUIManager::isFrameBlocked() { return anyShownHasFlags(GUI_FLAG_BLOCK_FRAME); }

int GUIManager::findDialog(const char* path) {
    int id = 0;
    if (!path) return 0;
    // openDialog adds at the front, so the newest copy is met first and its id is the answer when
    // a script is loaded several times.
    forEach<GUIDialog>(dialogs, [&](GUIDialog* dialog) {
        if (!StringsIdentical(dialog->getPath(), path)) return true;
        id = dialog->getId();
        return false;
    });
    return id;
}

int GUIManager::openDialog(const char* path) {
    if (!initialized || !path) return 0;
    const int existing = findDialog(path);
    if (existing != 0) {
        GUIDialog* dialog = findDialogById(existing);
        // A loaded copy is enough when the script is UNIQUE, even if shown, or when that copy is
        // hidden. Otherwise an older hidden one is looked for: with ids 3 (hidden) and 5 (shown)
        // of a script that is not UNIQUE, the answer is 3.
        if (dialog->getGUI()->TestGUIFlags(GUI_FLAG_UNIQUE, false) || !isShown(dialog)) return existing;
        // The newest copy is shown: an older hidden copy is reused before a new one is made, or
        // a script reopened from its own ON_CLOSE would leave one more hidden copy every time.
        if (GUIDialog* hidden = findHiddenCopy(path)) return hidden->getId();
    }
    if (refuseNewDialog(path)) return 0;

    GUIDialog* dialog = newTagged<GUIDialog>("GUI::New");
    loadDialog(dialog, path, nextId);
    // The dialog joins the list only after loading, so lookups by path or id do not find it half
    // built. It is not shown yet; that takes showDialog.
    dialogs->addToFrontOfList(dialog);
    return nextId++;
}

GUIDialog* GUIManager::findHiddenCopy(const char* path) const {
    GUIDialog* found = nullptr;
    forEach<GUIDialog>(dialogs, [&](GUIDialog* dialog) {
        if (!StringsIdentical(dialog->getPath(), path) || isShown(dialog)) return true;
        found = dialog;
        return false;
    });
    return found;
}

bool GUIManager::refuseNewDialog(const char* path) {
    int copies = 0;
    forEach<GUIDialog>(dialogs, [&](GUIDialog* dialog) {
        if (StringsIdentical(dialog->getPath(), path)) ++copies;
        return true;
    });
    const int loaded = dialogs->getNumberOfElements();
    // Hidden copies count as well as shown ones. The eighth copy of a script is still opened, when
    // 7 are loaded; the ninth is refused.
    if (copies < mMAX_COPIES_OF_A_SCRIPT && loaded < mMAX_DIALOGS) return false;
    if (noteRefusal(path)) {
        // When both bounds are reached, the message about copies is the one printed.
        if (copies >= mMAX_COPIES_OF_A_SCRIPT) {
            services.consolePrintf("Dialog %s not opened: %d copies of it are loaded already (at most %d)\n",
                                   path, copies, mMAX_COPIES_OF_A_SCRIPT);
        } else {
            services.consolePrintf("Dialog %s not opened: %d dialogs are loaded already (at most %d)\n", path,
                                   loaded, mMAX_DIALOGS);
        }
    }
    return true;
}

bool GUIManager::noteRefusal(const char* path) {
    for (int i = 0; i < refusedCount; ++i) {
        if (StringsIdentical(refusedPaths[i], path)) return false;
    }
    // Bounded like the dialogs themselves: when full, the list starts again, so a refusal may
    // then be said once more.
    if (refusedCount == mMAX_DIALOGS) forgetRefusals();
    // Copied because the caller's string need not outlive the call. The test above keeps the index
    // within 0 to 63; a 65th different path empties the list and takes slot 0.
    refusedPaths[refusedCount++] = strdupx(path);
    return true;
}

void GUIManager::forgetRefusals() {
    for (int i = 0; i < refusedCount; ++i) freex(refusedPaths[i]);
    // The freed pointers stay in the array, so entries at or beyond refusedCount must not be read.
    refusedCount = 0;
}

void GUIManager::loadDialog(GUIDialog* dialog, const char* path, int id) {
    // Must come first: addAction and setVariable do nothing on a dialog that has no GUI yet.
    dialog->load(path, id, this);
    dialog->lock();
    dialog->addAction(new GUIActionDialog(this));
    dialog->addAction(new GUIActionTextEntryHelper(textEntry));
    // Without an engine-registered sound action the dialog simply has none: scripts calling
    // GUI_ACTION_MARLIN_SOUND then do nothing, as for any missing action.
    if (GUIAction* sound = findRegisteredAction("GUI_ACTION_MARLIN_SOUND")) dialog->addAction(sound->clone());
    // Lets the script know the path it was loaded from. As reloadDialog also comes through here, a
    // reloaded GUI gets the variable and the actions again.
    dialog->setVariable("THIS_MENU", path);
    dialog->unlock();
}

// Remembers the element before the current one: with A, B, C shown, B gives A. A dialog that is
// not on the stack gives null, just like the front one.
GUIDialog* GUIManager::shownInFrontOf(const GUIDialog* dialog) const {
    GUIDialog* previous = nullptr;
    GUIDialog* inFront = nullptr;
    forEach<GUIDialog>(shown, [&](GUIDialog* each) {
        if (each == dialog) {
            inFront = previous;
            return false;
        }
        previous = each;
        return true;
    });
    return inFront;
}

bool GUIManager::reloadDialog(int id) {
    GUIDialog* dialog = findDialogById(id);
    if (!dialog) return false;
    const bool wasShown = isShown(dialog);
    // Must be read before the dialog is hidden, because hiding takes it off the stack and loses
    // its place.
    GUIDialog* inFront = wasShown ? shownInFrontOf(dialog) : nullptr;
    if (wasShown) dialog->setActive(false);

    // Both the lock count and the path have to be saved here: unload sets the count to 0 and frees
    // the path string.
    const int locks = dialog->getLockCount();
    char* path = strdupx(dialog->getPath());
    dialog->unload();
    loadDialog(dialog, path, id);
    freex(path);
    // loadDialog's own lock and unlock cancel out, so the count is 0 at this point, and a dialog
    // that had 2 locks ends with 2 again.
    for (int i = 0; i < locks; ++i) dialog->lock();

    if (wasShown) {
        dialog->setActive(true);
        if (inFront) {
            // Back behind the dialog that stood in front of it.
            shown->removeElement(dialog);
            // setActive has put the dialog in front, so it is moved by list operations alone,
            // which run no script and leave the pause count as it is. Reloading B in A, B, C goes
            // through A, C and then B, A, C back to A, B, C.
            BiDirectionalIterator* it = shown->createBiDirectionalIterator();
            for (shown->rewindIterator(it); it->isValid() && it->get() != inFront; it->moveForward(1)) {
            }
            shown->addAfterIteratorPos(it, dialog);
            shown->destroyIterator(it);
        }
    }
    return true;
}

bool GUIManager::destroyDialog(int id) {
    GUIDialog* dialog = findDialogById(id);
    if (!dialog) return false;
    // A shown PAUSE dialog takes its pause with it; otherwise the engine would stay paused.
    if (isShown(dialog) && dialog->getGUI()->TestGUIFlags(GUI_FLAG_PAUSE, false)) adjustPauseCount(-1);
    // Comes last, since the test above needs the dialog's GUI and its place on the stack.
    deleteDialog(dialog);
    return true;
}

GUIDialogAPI* GUIManager::lockDialog(int id) {
    GUIDialog* dialog = findDialogById(id);
    // With an unknown id nothing is locked and the caller gets null, so no unlock is owed.
    if (dialog) dialog->lock();
    return dialog;
}

int GUIManager::unlockDialog(GUIDialogAPI* dialogAPI) {
    if (!dialogAPI) return 0;
    // Every GUIDialogAPI this manager hands out is one of its GUIDialogs.
    GUIDialog* dialog = static_cast<GUIDialog*>(dialogAPI);
    dialog->unlock();
    return dialog->getId();
}

void GUIManager::showDialog(int id, bool show) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return;
    // Showing a dialog that is already shown raises it to the front without pausing a second time,
    // because setActive changes the pause count only when the shown state changes.
    dialog->setActive(show);
    unlockDialog(dialog);
}

bool GUIManager::isDialogShown(int id) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return false;
    const bool active = dialog->isActive();
    unlockDialog(dialog);
    return active;
}

const char* GUIManager::getDialogVariable(int id, const char* name) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return nullptr;
    // Null also when the variable does not exist or is not a string variable, so callers cannot
    // tell these cases from an unknown id.
    const char* value = dialog->getVariable(name);
    unlockDialog(dialog);
    return value;
}

void GUIManager::setDialogVariableInt(int id, const char* name, int value) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return;
    // The number is stored as decimal text, 42 as "42", like any other variable set from outside.
    dialog->setVariableInt(name, value);
    unlockDialog(dialog);
}

void GUIManager::setDialogVariable(int id, const char* name, const char* value) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return;
    // A null value is stored as an empty string; a null name is ignored.
    dialog->setVariable(name, value);
    unlockDialog(dialog);
}

void GUIManager::addDialogAction(int id, GUIAction* action) {
    GUIDialogAPI* dialog = lockDialog(id);
    if (!dialog) return;
    dialog->addAction(action);
    unlockDialog(dialog);
}

void GUIManager::registerAction(GUIAction* action) {
    if (!action || !actions) return;
    bool known = false;
    // The first action registered under a name stays; a later one of the same name is not kept.
    // The list holds the caller's pointer, so the action must stay alive while the manager may
    // look it up. Dialogs look for their sound action when they load, so a later registration
    // reaches only dialogs loaded or reloaded after it.
    forEach<GUIAction>(actions, [&](GUIAction* registered) {
        known = registered->isSameActionName(action);
        return !known;
    });
    if (!known) actions->addToBackOfList(action);
}

GUIAction* GUIManager::findRegisteredAction(const char* name) const {
    GUIAction* found = nullptr;
    if (!name) return nullptr;
    forEach<GUIAction>(actions, [&](GUIAction* action) {
        if (!action->isSameActionName(name)) return true;
        found = action;
        return false;
    });
    return found;
}

// ---- Pausing -----------------------------------------------------------------------------------

// The engine's pause command toggles, so the manager tracks what it has sent.
void GUIManager::adjustPauseCount(int delta) {
    // Counted even while pausing is disabled, so that setPauseEnabled can catch up later.
    pauseCount += delta;
    if (!pauseEnabled) return;
    // Only the first PAUSE dialog shown and the last one hidden send the command: going 0, 1, 2,
    // 1, 0 sends it at the first and the last step. Sending it in between would toggle the engine
    // the wrong way.
    if (pauseCount > 0 && !enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = true;
    } else if (pauseCount == 0 && enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = false;
    }
}

void GUIManager::setPauseEnabled(bool enable) {
    pauseEnabled = enable;
    // Sends the pause that was held back if PAUSE dialogs were shown while pausing was disabled.
    if (enable && pauseCount > 0 && !enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = true;
    } else if (!enable && pauseCount == 0 && enginePaused) {
        services.executeCommand("pause\n");
        enginePaused = false;
    }
}

// ---- Frames and input --------------------------------------------------------------------------

void GUIManager::updateScale() {
    RenderSettings* features = services.renderFeatures;
    const unsigned width = features ? features->getWidth() : 0;
    const unsigned height = features ? features->getHeight() : 0;
    // A 1920 x 1080 display gives 3.0 and 2.25; without render settings both scales become 0,
    // which setMousePosition replaces with 1.
    scaleX = static_cast<float>(width) / kGUIWidth;
    scaleY = static_cast<float>(height) / kGUIHeight;
    // The flag stays set until renderFrame clears it. setMousePosition may get here first and
    // update the last size, and the next frame would then see no difference by itself.
    if (!sizeChanged && (static_cast<int32_t>(width) != lastWidth || static_cast<int32_t>(height) != lastHeight)) {
        sizeChanged = true;
    }
    lastWidth = static_cast<int32_t>(width);
    lastHeight = static_cast<int32_t>(height);
}

int GUIManager::renderFrame() {
    if (!initialized) return 0;
    updateScale();
    // Lives until the function returns, so it spans the render pass and the cursor pass.
    GUIQuadState frameState(true);

    // Hidden DYNAMIC dialogs are freed; reopening them reads their script again.
    BiDirectionalIterator* it = dialogs->createBiDirectionalIterator();
    dialogs->rewindIterator(it);
    while (it->isValid()) {
        GUIDialog* dialog = static_cast<GUIDialog*>(it->get());
        // A DYNAMIC dialog that was opened but not shown before the next frame is freed here too,
        // and its id then finds nothing.
        if (!isShown(dialog) && dialog->getGUI()->TestGUIFlags(GUI_FLAG_DYNAMIC, false)) {
            // Removed through the iterator, so that the walk can go on; the loop does not advance
            // here because it counts on the iterator standing at the next element. The removal
            // from `dialogs` inside deleteDialog then has nothing left to do.
            dialogs->removeIteratorPosElement(it);
            deleteDialog(dialog);
        } else {
            it->moveForward(1);
        }
    }
    dialogs->destroyIterator(it);

    if (sizeChanged) {
        GUIQuadState::invalidateAll();
        sizeChanged = false;
    }

    PassOrder order;
    beginPass(order);
    // Update pass, front to back, up to the first dialog that blocks the frame.
    int blocked = 0;
    // With nothing shown this is -1 and the render loop does not run. With A, B, C shown and B
    // blocking, A and B are updated, B is drawn and then A, and the result is 1.
    int backmost = order.count - 1;
    for (int i = 0; i < order.count; ++i) {
        GUIDialog* dialog = passDialog(order, i);
        if (!stillShown(dialog)) continue;
        // A dialog whose GUI asked to exit hides itself in update and returns true, so a closing
        // BLOCK_FRAME dialog no longer holds back those behind it in this same frame.
        if (!dialog->update()) {
            blocked = 1;
            backmost = i;
            break;
        }
    }
    // Render pass, back to front, so the front dialogs are drawn last, on top. A frame-blocking
    // dialog is the backmost one drawn: the dialogs behind it are neither updated nor drawn.
    for (int i = backmost; i >= 0; --i) {
        GUIDialog* dialog = passDialog(order, i);
        if (stillShown(dialog)) dialog->render();
    }
    endPass(order);

    // Cursor pass, front to back, until a dialog says the cursor is settled.
    PassOrder cursorOrder;
    // A fresh copy, so dialogs that scripts showed during the update are asked about the cursor in
    // this frame already.
    beginPass(cursorOrder);
    for (int i = 0; i < cursorOrder.count; ++i) {
        GUIDialog* dialog = passDialog(cursorOrder, i);
        if (!stillShown(dialog)) continue;
        if (dialog->getGUI()->DrawCursor(static_cast<unsigned>(mouseX), static_cast<unsigned>(mouseY))) break;
    }
    endPass(cursorOrder);
    return blocked;
}

EGUIProcessResult GUIManager::setMousePosition(int x, int y) {
    if (!initialized) return GUI_PROCESS_PASS;
    // Input may arrive before the first frame has worked out the scale.
    if (scaleX <= 0.0f || scaleY <= 0.0f) updateScale();
    // Without a display size the window pixels are taken as GUI units.
    const float sx = scaleX > 0.0f ? scaleX : 1.0f;
    const float sy = scaleY > 0.0f ? scaleY : 1.0f;
    // At 1920 x 1080 the window point 960, 540 becomes 320, 240. Points outside are clamped to the
    // edges, which also keeps the later casts to unsigned from seeing a negative number.
    float gx = static_cast<float>(x) / sx;
    float gy = static_cast<float>(y) / sy;
    gx = gx < 0.0f ? 0.0f : (gx > kGUIWidth ? kGUIWidth : gx);
    gy = gy < 0.0f ? 0.0f : (gy > kGUIHeight ? kGUIHeight : gy);
    mouseX = static_cast<int32_t>(gx);
    mouseY = static_cast<int32_t>(gy);

    EGUIProcessResult result = GUI_PROCESS_PASS;
    PassOrder order;
    beginPass(order);
    for (int i = 0; i < order.count; ++i) {
        GUIDialog* dialog = passDialog(order, i);
        if (!stillShown(dialog)) continue;
        result = dialog->getGUI()->ProcessMouseMove(static_cast<unsigned>(mouseX), static_cast<unsigned>(mouseY));
        // The first dialog that does not pass the event on settles the result; with nothing shown
        // the result is PASS.
        if (result != GUI_PROCESS_PASS) break;
    }
    endPass(order);
    return result;
}

EGUIProcessResult GUIManager::processKey(int key, bool down) {
    if (!initialized) return GUI_PROCESS_PASS;
    // Text entry comes before the dialogs: a key it takes, mapped or not, goes no further.
    if (textEntry->handleKey(key, down)) return GUI_PROCESS_BLOCK;

    const GUIKeyMapEntry* entry = GUIKeyMap::find(key);
    if (!entry) {
        // Keys without a mapping are not offered to any dialog; the flags of the shown dialogs
        // alone decide the answer.
        return anyShownHasFlags(GUI_FLAG_BLOCK_INPUT | GUI_FLAG_BLOCK_FRAME) ? GUI_PROCESS_BLOCK : GUI_PROCESS_PASS;
    }
    const int code = GUIKeyMap::codeFor(*entry, down);
    // Many keys mean something only when pressed: Escape (27) gives code 15 going down and -1
    // coming up, so its release passes without asking a dialog, while mouse button 1 (241) gives 1
    // and then 2.
    if (code == -1) return GUI_PROCESS_PASS;

    EGUIProcessResult result = GUI_PROCESS_PASS;
    PassOrder order;
    beginPass(order);
    for (int i = 0; i < order.count; ++i) {
        GUIDialog* dialog = passDialog(order, i);
        if (!stillShown(dialog)) continue;
        result = dialog->getGUI()->processInput(code);
        if (result != GUI_PROCESS_PASS) break;
    }
    endPass(order);
    return result;
}
