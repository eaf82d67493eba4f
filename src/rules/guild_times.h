#pragma once

#include <array>
#include <string>

#include "core/value.h"

/// The guild's times that the client works out from the settings and the server's clock: the daily boss window, and
/// the guild war's timetable. A war has seven
/// bouts: the first opens with the guild sign-up and the match, each has a member sign-up, a time to get ready, the
/// fight and, but for the last, an interval. Every window includes its start and excludes its end.
namespace Rules {

inline constexpr int kGuildWarBouts = 7;

/// `the_guild_pvp.time`, in milliseconds.
struct GuildWarTiming {
    double anchorMs = 0;
    double cycle = 0;
    double guildSignUp = 0;
    double match = 0;
    double memberSignUp = 0;
    double getReady = 0;
    double fight = 0;
    double interval = 0;

    static GuildWarTiming fromTable(const Value& time);
    double bout() const { return memberSignUp + getReady + fight + interval; }
};

struct GuildWarWindow {
    double start = 0;
    double end = 0;
    bool holds(double ms) const { return ms >= start && ms < end; }
};

struct GuildWarTimetable {
    /// The war's start W, the end of the guild sign-up, the end of the last fight and the next war's start.
    double fightStart = 0;
    double guildSignUpEnd = 0;
    double fightOver = 0;
    double nextGame = 0;
    std::array<GuildWarWindow, kGuildWarBouts> memberSignUps{};
    /// 1 to 7 while the war runs, else 0.
    int bout = 0;

    bool isRunning(double nowMs) const { return nowMs >= fightStart && nowMs < fightOver; }
};

/// Aligned on the anchor's cycle: the last start at or before now, or, before the anchor, the first at or after it.
/// Both instants are the server's own, so a change of the device's time zone moves nothing.
GuildWarTimetable guildWarTimetable(const GuildWarTiming& timing, double nowMs);

/// What the war tab counts down to.
struct GuildWarCountdown {
    /// "GuildBMTime", "MemberBMTime", "NextMemberBMTime", "NextMemberBMTime2", "" or "NextGameTime".
    std::string kind;
    double leftMs = 0;
};
GuildWarCountdown guildWarCountdown(const GuildWarTimetable& table, double nowMs);

/// Inside the guild sign-up or one of the member sign-ups.
bool isGuildWarSignUp(const GuildWarTimetable& table, double nowMs);

/// The guild boss's window of the day: from the first of `open_times` ([hour, minute] of the server's UTC day) for
/// `duration` minutes.
struct GuildBossWindow {
    bool can = false;
    double nowMs = 0;
    double startMs = 0;
    double endMs = 0;
};
/// Placed on the UTC day of the server's clock, whatever the device's calendar shows.
GuildBossWindow guildBossWindow(const Value& boss, double nowMs);

}  // namespace Rules
