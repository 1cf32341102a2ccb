#pragma once
// The arguments of a running action call, read through the GUI's parser from a template of
// placeholders ("$param0 $param1 ..."). The top filter level of the call turns each
// placeholder into its argument; one the call does not give reads as the placeholder itself.
//
// Every argument is copied out at once: an action reads all of them before it does anything
// that can run other calls, since each nested call switches the parser to another text.
class GUI;

class GUIActionArguments {
public:
    static constexpr int mMAX_ARGUMENTS = 7;
    static constexpr int mARGUMENT_SIZE = 200;  // one substituted token: at most 199 characters

    GUIActionArguments(GUI* gui, const char* parameterTemplate);

    // The argument, or the empty text past the end of the template.
    const char* get(int index) const;
    int getCount() const { return count; }

private:
    int count;
    char values[mMAX_ARGUMENTS][mARGUMENT_SIZE];
};
