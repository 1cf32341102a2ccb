#pragma once
// GUI_ACTION_MOVIE_VARIABLE name command: drives a movie variable (UPDATE, PLAY, STOP, FREE).
#include "GUI/Actions/GUIAction.h"

class GUIActionMovieVariable : public GUIAction {
public:
    void initialize(GUIParser* parser) override;
    void run(GUI* gui) override;
};
