#pragma once

// The timed draw's result is opened by the reply to the page's free draw, which the server allows once a cool-down
// and which puts a hero or souls in the bag. So that each of its openings draws, and every later screen finds the bag
// as it was and the server drawing as it would have, the server forgets the last free draw before each, and what the
// draw gave and took of the server's dice is taken back after it, both outside the clock.

#include <string>

#include "core/value.h"
#include "harness/server_process.h"

class DrawTakenBack {
public:
    /// Has the server forget the player's last free draw, and notes its record, the heroes' handbook, its dice and the
    /// client's copy of the record.
    explicit DrawTakenBack(ServerProcess& server);

    /// Puts the server's record, its handbook, its dice and the client's copy back as they were noted: the server's
    /// record by the control interface's edit, a hero new to the handbook forgotten, the free draw forgotten again, so
    /// that the timed page shows it free as before, the dice set back, so that the later screens and fights draw as
    /// they would have without the draw, and the client's fields replaced whole, as a reply replaces them. Throws
    /// where the draw gave nothing, as a refused one does, or where anything is not back as it was.
    void takeBack();

private:
    Value handbook();

    ServerProcess& mServer;
    Value mServerRecord;
    Value mHandbook;
    std::string mDice;
    Value mClientRecord;
};
