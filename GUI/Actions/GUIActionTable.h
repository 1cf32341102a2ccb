#pragma once
// The actions of one GUI in the order they were added: the library's actions first, then the
// script's own in definition order, then those given through GUI::addAction. The first match
// by name wins, and a String variable may redirect a name to another action.
class GUI;
class GUIAction;

class GUIActionTable {
public:
    GUIActionTable();
    // Destroys every action in the table.
    ~GUIActionTable();
    GUIActionTable(const GUIActionTable&) = delete;
    GUIActionTable& operator=(const GUIActionTable&) = delete;

    void initialize(GUI* gui);
    // Appends (a repeated name is not tested for); the table owns the action from then on.
    void addAction(GUIAction* action);
    // The first action of that name; when a String variable of that name exists and an action
    // is named by its current text, that action instead.
    GUIAction* findAction(const char* name) const;

    int getCount() const { return count; }
    GUIAction* getAction(int index) const { return index >= 0 && index < count ? actions[index] : nullptr; }

private:
    GUIAction* findByName(const char* name) const;

    bool initialized;
    int capacity;
    int count;
    GUIAction** actions;
    GUI* gui;
};
