#pragma once

// What the callers of each screen leave for it, and where they ask for its pictures ahead, for the openings that the
// screens' benchmarks time.

#include <any>
#include <optional>
#include <string_view>

#include "drive/driver.h"
#include "drive/usual_data.h"
#include "first_openings.h"

/// The stage whose fight opens the field: the first chapter's last, whose line-up the other line-ups show too.
inline constexpr const char* kFieldStage = "M_001_5";

/// The campaign's stage, chosen before the entries of its line-up are shown.
void chooseTheStage();

/// The screens whose every way in the game asks ahead for the pictures of their first picture, as the entry that
/// leads to each is shown or as the tap's request goes out.
bool askedOnTheWay(std::string_view id);

/// The screens that the reply to a tap's request opens, whose pictures that tap asks for as the request goes out.
bool askedAtTheTap(std::string_view id);

/// What a screen is opened with: its input, or the request that its caller sends at the tap, whose reply makes it.
struct Prepared {
    std::any data;
    std::optional<TapRequest> request;
};

/// Makes the selections that a screen's callers make, and gives the data that they pass, or the request whose reply
/// passes it.
Prepared prepare(Driver& driver, const Opening& opening);
