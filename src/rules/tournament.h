#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/heroes/hero.h"
#include "rules/tables.h"

/// The elite tournament's knockout: 32 players in four groups of eight, 31 matches in five rounds, with bets, flowers
/// and gifts. Client and server share it.
namespace Rules {

inline constexpr int kTournamentPlayers = 32;
inline constexpr int kTournamentSlots = 31;
inline constexpr int kTournamentRounds = 5;
inline constexpr int kTournamentGroups = 4;
inline constexpr int kTournamentLanes = 2;

/// The round of a match's slot, 0 to 4; -1 outside the bracket.
int roundOfSlot(int slot);
/// The first slot of a round.
int firstSlotOf(int round);
/// The players who win a match of the round, 16, 8, 4, 2 and 1; 0 for any other round.
int winnersOfRound(int round);

/// A match's entrants: for round 0 two rows of the player list, for later rounds two earlier slots whose winners
/// meet. Side A comes from the earlier row or slot.
struct MatchFeed {
    bool fromPlayers;
    int a;
    int b;
};
MatchFeed feedOf(int slot);

/// A decided match [side A, side B, winner, replay id] is side A's when its winner field is 1, else side B's.
bool sideAWon(const Value& battle);
/// The winning side's entry of a decided match.
Value winnerOf(const Value& battle);
Value loserOf(const Value& battle);
/// The two entrants of a slot, side A first, once the earlier matches are decided: player rows' first three elements
/// for round 0, winners' entries after. Nothing while one is still to be decided.
std::optional<std::pair<Value, Value>> entrantsOf(const Value& users, const Value& battles, int slot);

/// True when a uid and a zone, each a number or a text, name the same player as another pair.
bool samePlayer(const Value& uidA, const Value& zoneA, const Value& uidB, const Value& zoneB);

/// The tournament's own configuration, "extreme" of the simple table.
class TournamentConfig {
public:
    explicit TournamentConfig(const Tables& tables) : mConfig(tables.simple("extreme")) {}
    explicit TournamentConfig(Value config) : mConfig(std::move(config)) {}

    const Value& raw() const { return mConfig; }

    /// The extra hit points that a player's flowers give each of their heroes: the larger of flowers / D and
    /// K times the root of the flowers, rounded up; none while D is 0. D and K are whole numbers.
    int moodsOf(double flowers) const;
    /// The two stakes of a round, in gold: the round's base, and that times the factor, cut.
    int stakeOf(int round, int level) const;
    /// What a settled bet pays: the round's base times the multiple, cut, times the won or lost factor, cut again.
    int payoutOf(int round, double multiple, bool won) const;
    /// The flower packs before the two moods figures: [currency, price, flowers].
    std::vector<Value> flowerPacks() const;
    /// The flowers that a pack brings in a round.
    int flowersOf(int pack, int round) const;
    int changeTeamCost() const { return mConfig["change_team"].integer(); }
    /// Minutes between two audition turns.
    double auditionInterval() const { return mConfig["time"]["auditions"][1].number(); }
    /// The reward set of a placing among the best N, or absent.
    Value placingGift(int best) const;
    /// The placing's N of a key of "battle_gift", the number before its "_".
    static int placingOfKey(std::string_view key);

private:
    Value mConfig;
};

/// One member's power on the match sheet and in the fight: its fight statistics with the side's moods added to its
/// hit points, the leader's share only for slot 0, cut to a whole number.
int memberPower(Hero hero, int moods, int slot);

/// The minutes to the next audition turn, which fall on a grid of `interval` minutes counted back from the end of the
/// auditions; at least 1. All in milliseconds but the result.
int minutesToNextAudition(double nowMs, double auditionEndMs, double intervalMinutes);

/// A settled bet's key: round, stake multiple, 1 when won, and the player's uid and zone, joined by "|".
std::string betKey(int round, double multiple, bool won, std::string_view uid, std::string_view zone);
struct BetKey {
    int round = 0;
    double multiple = 0;
    /// Paid at the won factor only for a 1.
    bool won = false;
    /// Named lost only for a 0; any other result reads as won.
    bool lost = false;
    std::string uid;
    std::string zone;
};
BetKey parseBetKey(std::string_view key);

/// The two daily blessings of the champion, "grant_gift" of the tournament's configuration: [[[hour, minute] of each
/// window], [energy when the champion is of the player's zone, otherwise], minutes a window lasts]. Windows fall on
/// the UTC day of the server's clock, and each holds its start but not its end.
struct BlessWindow {
    int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
    double start = 0, end = 0;
};
/// Where the clock stands among the day's windows: before the first, in it, between, in the second, after.
enum class BlessStage { before, first, between, second, after };
class BlessSchedule {
public:
    explicit BlessSchedule(const Value& grantGift) : mGift(grantGift) {}
    /// Window 0 or 1 of the UTC day of an instant in milliseconds.
    BlessWindow window(int index, double nowMs) const;
    BlessStage stageAt(double nowMs) const;
    /// The open window, 0 or 1, or -1.
    int openWindow(double nowMs) const;
    /// The energy that a blessing brings.
    int energy(bool championOfOwnZone) const { return mGift[1][championOfOwnZone ? 0 : 1].integer(); }

private:
    Value mGift;
};
/// Whether the windows used so far, the last one last, still allow a blessing in a window: not when the last is that
/// window. An empty list allows it.
bool mayBless(const Value& used, int window);
/// A window's minute as the front page writes it: "00" for the full hour, else the plain number.
std::string windowMinute(int minute);

/// The unclaimed gifts of one kind of a gift record, for the badges of the rewards screen and the activities: "battle",
/// "audition", or "fans", which counts the bets too; all of them for no kind.
int checkExtremeAward(const Value& gifts, std::string_view kind = {});

}  // namespace Rules
