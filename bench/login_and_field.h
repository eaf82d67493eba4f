#pragma once

// The two openings that no screen id makes: the login screen, which the game shows at its start and after a logout,
// and a fight's field, which a fight's reply puts on the stage.

#include <string_view>

#include "drive/driver.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"

/// On the wall, and of the main thread, which builds the screen, paints its labels and records its drawing; the
/// pictures are decoded on other threads, and the renderer's threads rasterise.
struct Took {
    double wall = 0;
    double mainThread = 0;
    /// Whether the screen was on the stage, on the tab asked for, at its first picture.
    bool shown = false;
    /// Where an opening by its id spent its wall, in milliseconds: building the screen (its labels laid out), the
    /// step after it, recording the picture on the main thread (labels painted, pictures still decoding waited for)
    /// and the renderer's threads finishing it; and the main thread's own time while recording. For a screen that the
    /// reply to a tap's request opens, `reply` is from the tap to the reply's arrival, its request sent, answered and
    /// decoded, and `build` holds the rest of the step that takes it, the step after the build included.
    struct Parts {
        double build = 0, step = 0, record = 0, recordMainThread = 0, finish = 0, reply = 0;
    } parts;
};

/// The ids that the openings of the login screen and of a fight's field go by: the login's own, and the battle
/// stage's, which the game files among the screens while a fight is on.
inline constexpr std::string_view kLoginScreen = GlobalConstUIName::SERVICE_MAIN;
inline constexpr std::string_view kFightField = MainEvent::STAGE_GAME;

/// For a game that stands at its first logo: its login screen's first picture at the start of a new client, whose
/// tables and pictures have just been loaded. The logos are neither timed nor drawn, and the loading screen's steps
/// are drawn as the game draws them; timed are the step in which the loading screen gives way to the login screen, and
/// the login screen's first picture. The game is then at the login, its fonts loaded.
Took millisecondsToLoginAtStart(Driver& driver);

/// The hub's very first opening, which no opening by its id can time, since the game opens it as the login ends. The
/// login's reply is taken untimed, and the steps of the wait that follows it are drawn as the game draws them; timed
/// are the step in which the login screen gives way to the hub and its bars, and the hub's first picture.
Took millisecondsToEnterHub(Driver& driver);

/// From the hub, the player logs out: the step in which the login screen is built and its first picture are timed,
/// the short wait before it is not. The player then logs in again, untimed, and is back at the hub.
Took millisecondsToLogin(Driver& driver);

/// A fight on a stage of the campaign, started from its line-up as the player starts it, the line-up opened untimed.
/// Timed are the wait from the tap on the fight's button to the picture of the step that takes the fight's reply (the
/// request sent, the fight fought on the server, the reply decoded and handled, and the doors beginning to shut over
/// the line-up), and the step in which the field takes the screens' place with its first picture; the time is the
/// slower of the two, since each is a picture that the player waits for. The doors' own steps between them are
/// drawn as the game draws them, untimed. The player then sees the fight out and closes its results, untimed.
Took millisecondsToField(Driver& driver, std::string_view stage);
