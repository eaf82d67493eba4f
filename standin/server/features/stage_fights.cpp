// Fights on the stages of the normal and the hard campaign and of events.

#include <algorithm>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/campaign.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "server/feature.h"
#include "server/features/activities.h"
#include "server/features/assists.h"
#include "server/features/economy.h"
#include "server/features/fights.h"

namespace standin {
namespace {

// Plays one fight on a campaign or event stage, from the entry checks to the rewards of a win. A
// StageFight serves one request: its constructor picks the Track whose names lead to the tables
// and record keys, and play() runs requireOpen(), fieldTeams() and, after a win, reward(). These
// share mBattle, mReply and the heroes, assist and wanderer that fieldTeams() leaves behind. A
// repeat win may write a wandering hero into the player's record, to be met in a later fight on
// that stage. The remaining functions clear the daily counts and check the stage tables for
// mistakes.
constexpr int kStageLocked = 72305;
constexpr int kNoTriesLeft = 72306;
constexpr int kVipNeeded = 72307;

constexpr int kFirstWinFactor = 2;
constexpr double kWandererDepth = 0.2;

/// When wandering heroes turn up: a row of `random_battle`.
struct EncounterConfig {
    // The row is read by position: chance at 1, daily limit at 2 and lowest player level at 3.
    Value list;
    double chance() const { return list[1].number(); }
    int mostADay() const { return list[2].integer(); }
    int fromLevel() const { return list[3].integer(); }
};

/// What differs between the three campaigns.
struct Track {
    const char* chapters;
    const char* stages;
    /// The function that a level opens; null when it is open from the start.
    const char* function;
    // Record key that names the next stage to win, which advance() moves on. It is null for
    // events, which list their won stages in ploy_cids instead.
    const char* marker;
    // Key under combat_score, where grantStars() keeps the best result of each stage.
    const char* stars;
    // Key under records for the wins per stage, which resetTries() empties on a new day.
    const char* wins;
    bool dropsEquipment;
};
constexpr Track kNormal{"battle_main", "combat_main", nullptr, "cid", "normal", "combat_main", false};
// Hard shares its chapters and stages with normal, but has its own marker, stars and win counts,
// so progress in one leaves the other alone.
constexpr Track kHard{"battle_main", "combat_main", "status_pve_hard", "hid", "hard", "combat_main_hard", true};
constexpr Track kEvent{"battle_ploy", "combat_ploy", "status_pve_activities", nullptr, "ploy", "combat_ploy", true};

CombatData stageOf(Request& request, const Track& track) {
    const std::string id = request.textParam("cid");
    // The clone takes the added id, so that the shared table row stays as it was loaded.
    const Value entry = request.table(track.stages)[id].clone();
    // An id that the track's table does not know ends the request here.
    require(entry.isObject());
    entry.set("id", id);
    return {heroTablesOf(request), entry};
}

class StageFight {
public:
    // The initialisers build on one another: mDiff selects mTrack, mTrack finds mStage, and mStage
    // gives mChapter and mBattle. Members are initialised in the order of their declaration, so
    // that order must stay. A stage id that starts with P selects the event track whatever diff
    // says, and requireOpen() then turns diff 1 away.
    explicit StageFight(Request& request)
        : mRequest(request),
          mPlayer(request.player()),
          mTables(tablesOf(request)),
          mDiff(request.intParam("diff", 0, 1)),
          mTrack(request.textParam("cid").starts_with('P') ? kEvent
                 : mDiff == 1                              ? kHard
                                                           : kNormal),
          mStage(stageOf(request, mTrack)),
          mChapter(request.table(mTrack.chapters)[mStage.battleId()]),
          mBattle(mStage.tables(), mStage.line, mStage.win) {}

    Value play() {
        requireOpen();
        // Energy goes before the fight, so a lost fight costs it too.
        spendEnergy(mRequest, mRequest.caller(), Energy::campaign, mStage.getEnergy(mDiff));
        fieldTeams();

        // This assignment replaces the whole reply, so whatever reward() and its helpers add to
        // mReply has to come after it.
        mReply = fightOut(mRequest, mBattle, 1);
        // Zero stars stand for a fight that was not won; grantStars() overwrites them after a win.
        mReply.set("combat_star", 0);
        if (mBattle.winner() == 1) reward();

        reportTotals(mReply, mPlayer);
        // Read after reward(), so the client gets the new stars and a wandering hero that has just
        // settled or been beaten.
        for (const char* key : {"combat_score", "random_avatars"}) mReply.set(key, mPlayer[key]);
        if (mAssist.hero) mReply.set("friend_avatar", mAssist.hero);
        if (mWandererPlace) mReply.set("random_av", mWandererPlace);
        return mReply;
    }

private:
    // Compares addresses, which works because mTrack is a reference to one of the three constants.
    // With a copy in mTrack this would be false for events too.
    bool isEvent() const { return &mTrack == &kEvent; }
    Value winCounts() const { return mPlayer["records"].ensureObject(mTrack.wins); }
    Wanderer wanderer() const { return {Rules::encounterOf(mPlayer, mDiff)["random_team"]}; }

    Rules::Progress progress() const {
        if (isEvent()) return Rules::activityCombatProgress(mPlayer, mStage.id);
        return Rules::combatProgress(mPlayer[mTrack.marker].text(), mStage.id);
    }

    // Everything that can refuse the fight by level, progress or room is asked before play() takes
    // energy. Only the choice of teams is still checked later, in fieldTeams().
    void requireOpen() const {
        const int level = mPlayer["lv"].integer();
        require(level >= mChapter["ulv"].integer(), Code::kLevelTooLow);
        require(!mTrack.function || level >= Rules::unlockLevel(mTables, mTrack.function), Code::kLevelTooLow);
        require(mPlayer["vip_lv"].integer() >= mStage.dataObj["needvip"].integer(), kVipNeeded);
        require(progress() != Rules::kLocked, kStageLocked);
        if (isEvent()) {
            require(mDiff == 0);
            require(Rules::activityTiming(mTables, mStage.battleId(), nowSeconds(mRequest)).isOpen(), Code::kNotOpen);
        } else if (mDiff == 1) {
            // A hard chapter opens once the normal marker has left it: with the marker in chapter
            // 4, chapters 1 to 3 can be played on hard, but not chapter 4 itself.
            require(Rules::battleNumber(mPlayer["cid"].text()) > Rules::battleNumber(mStage.id), kStageLocked);
        }
        // Wins are counted, not attempts, as reward() is what raises the number. With a limit of
        // 3, the fourth fight is refused after three wins, however many were lost between.
        require(winCounts()[mStage.id].integer() < mStage.getLimit(mDiff), kNoTriesLeft);
        // Drops are added only after the fight, so room for them is asked for up front. Pieces of
        // equipment matter just on the tracks that drop them.
        requireHeroRoom(mRequest.caller());
        if (mTrack.dropsEquipment) requirePieceRoom(mRequest, mRequest.caller());
    }

    void fieldTeams() {
        Battlefield& field = mBattle.field();
        // mOwn holds the player's own heroes apart from the assist and the stage's allies, whose
        // fall therefore costs no star.
        mOwn = fieldOwnTeam(mRequest, field);
        mAssist = fieldAssist(mRequest, field);
        // Outside events an assist may join only on the last stage of a chapter.
        require(!mAssist.hero || isEvent() || mStage.isFinalOf(mRequest.table(mTrack.chapters)));
        for (const CombatRow& row : mStage.team1List) field.add(1, makeStageFighter(mStage, row, 1, mDiff));
        for (const CombatRow& row : mStage.team2List) field.add(2, makeStageFighter(mStage, row, 2, mDiff));

        // The wanderer appears just on the stage where it settled, and only while its encounter is
        // active.
        if (!isEncounterActive() || Rules::encounterOf(mPlayer, mDiff)["cid"].text() != mStage.id) return;
        Dice& dice = mRequest.dice();
        // One more than the number of enemies, so that the wanderer can also stand behind the
        // last: three enemies leave four places, 0 to 3.
        const int mark = dice.below(static_cast<int>(mStage.team2List.size()) + 1);
        mWandererPlace = Value::object({{"line", dice.below(mStage.line)}, {"pos", kWandererDepth}, {"mark", mark}});
        field.add(2, wanderer().makeFighter(mStage, mWandererPlace, mDiff), mark);
    }

    bool isEncounterActive() const { return Rules::isEncounterActive(mTables, mPlayer, mDiff, nowSeconds(mRequest)); }

    void reward() {
        // Must be read before advance(), which moves the marker and so changes what progress()
        // answers.
        const bool isFirstWin = progress() == Rules::kCurrent;
        winCounts().add(mStage.id, 1);
        if (isFirstWin) advance();
        grantStars();
        grantDrops(isFirstWin);

        const Difficulty difficulty(*mStage.tables(), mDiff);
        // A stage with 100 gold at a difficulty factor of 1.5 pays 300 on the first win and 150
        // afterwards. The product is turned into an integer only at the end.
        const int factor = isFirstWin ? kFirstWinFactor : 1;
        const Value award = Value::object({{"gold", Tools::toInt(mStage.gold * factor * difficulty.gold)},
                                           {"exp", Tools::toInt(mStage.exp * factor * difficulty.exp)}});
        // The first entry of score_config is for a friend's help, the second for that of anyone
        // else.
        if (mAssist.hero) award.set("score", mTables.simple("score_config")[mAssist.isFriend ? 0 : 1]);
        if (mWandererPlace) {
            // Added after the factors have been applied, so neither the first win nor the
            // difficulty raises the wanderer's own reward here.
            award.add("gold", wanderer().gold());
            award.add("exp", wanderer().exp());
            // Just the start time goes. The count in times stays, so a beaten wanderer still uses
            // up one of the day's encounters.
            Rules::encounterOf(mPlayer, mDiff).erase("start_time");
        } else if (!isEvent() && !isFirstWin) {
            maybeStartEncounter();
        }
        grantInto(mReply, mRequest, award);
        maybeOfferMorph(mRequest, mReply);
    }

    /// The reply names the next stage only when it is new, because the client tells a chapter's end by it.
    void advance() {
        // Events have no marker to move, so this leaves before mTrack.marker is used.
        if (isEvent()) return mPlayer["ploy_cids"].ensureArray(mStage.battleId()).push(mStage.id);
        // After stage 7 of chapter 4 comes stage 8 of the same chapter, or stage 1 of chapter 5 if
        // 7 was the last. Chapter numbers are padded to three places to match the stage ids.
        const std::string next = mStage.isFinalOf(mRequest.table(mTrack.chapters))
                                     ? concat("M_", padLeft(concat(Rules::battleNumber(mStage.id) + 1), 3), "_1")
                                     : concat(mStage.battleId(), "_", Rules::combatNumber(mStage.id) + 1);
        mPlayer.set(mTrack.marker, next);
        mReply.set("next_cid", next);
    }

    /// Each of the player's own heroes that fell costs a star. A new star brings a stone for the formation board.
    void grantStars() {
        const auto fallen = static_cast<int>(std::ranges::count(mOwn, false, &Fighter::isAlive));
        // A win gives at least one star, even when more heroes fell than there are stars to lose.
        const int stars = std::max(Rules::kStarsPerCombat - fallen, 1);
        // The entry for a chapter is a list whose second element holds the best stars per stage; a
        // 0 is put in first so that the second can exist.
        const Value score = mPlayer["combat_score"].ensureObject(mTrack.stars).ensureArray(mStage.battleId());
        if (score.empty()) score.push(0);
        // Filled with zeros up to the chapter's number of stages, so that the place of this stage
        // exists before it is read.
        const Value best = score.ensureArray(1);
        while (best.size() < mChapter["combat"].integer()) best.push(0);

        const int place = Rules::combatNumber(mStage.id) - 1;
        // Going from a best of 2 to 3 gains one star, while a worse result gains none. Adding the
        // gain therefore leaves the higher of the two in best.
        const int gained = std::max(stars - best[place].integer(), 0);
        best.add(place, gained);
        mReply.set("combat_star", stars);
        // With 3 stars, a former best of 2 and a stage dn_stone of 1, this adds 1 + 3 * 1 = 4
        // stones. The second part is paid on every win.
        mPlayer["attrs"].add("dn_stone", gained + stars * mStage.dataObj["dn_stone"].integer());
    }

    void grantDrops(bool isFirstWin) {
        const std::vector<int> rolled = mBattle.rollDrops();
        const Fighters& enemies = mBattle.field().getTeamList(2);
        for (int i = 0; i < std::ssize(enemies); ++i) {
            // The leader is certain to drop on the first win at diff 0, events included. An enemy
            // without a dropId gives nothing even when it is rolled.
            const bool drops = std::ranges::count(rolled, i) > 0 || (isFirstWin && mDiff == 0 && enemies[i]->isLeader);
            if (!drops || enemies[i]->dropId.empty()) continue;
            const std::string key = addHero(mRequest.caller(), enemies[i]->dropId);
            // The reply needs the enemy's index beside the hero; the clone keeps that index out of
            // the player's record.
            const Value shown = mPlayer["avatars"][key].clone();
            shown.set("i", i);
            mReply.ensureObject("get_avatars").set(key, shown);
        }

        // Each of these is [id, chance].
        const auto isDrawn = [&](const Value& drop) { return drop && mRequest.dice().chance(drop[1].number()); };
        for (const Value& drop : mStage.equipDrop.elements()) {
            if (mTrack.dropsEquipment && isDrawn(drop))
                grantInto(mReply, mRequest, Value::object({{"equip", drop[0]}}));
        }
        if (const Value drop = mStage.dataObj["fragment_drop"]; isDrawn(drop)) {
            const std::string eid = drop[0].text();
            // Which fragment of the piece drops is diced among as many as the piece has stars.
            const int index = mRequest.dice().below(Rules::starOf(eid));
            const Value counts = Value::object({{eid, addFragment(mRequest, eid, index)}});
            mReply.set("get_fragments", Value::object({{"fragment", counts}, {"fragment_index", index}}));
        }
    }

    /// A wandering hero may settle on a stage that the player has just won again.
    void maybeStartEncounter() {
        const EncounterConfig config{mTables.simple("random_battle")[mDiff]};
        const int times = Rules::encounterOf(mPlayer, mDiff)["times"].integer();
        // Only one encounter runs at a time per difficulty, and times counts those already begun
        // today.
        if (isEncounterActive() || times >= config.mostADay() || mPlayer["lv"].integer() < config.fromLevel()) return;
        if (!mRequest.dice().chance(config.chance())) return;

        constexpr int kRewardFactor = 2;
        const Value hero = mRequest.dice().pick(mRequest.table("_wanderers"));
        // wanderer() reads this list back from the record by position, so the order is a stored
        // format. The rewards are fixed now, at twice what the stage gives at this difficulty.
        const Value team =
            Value::array({0, hero["id"], mStage.team2List.front().record[1], 1, kRewardFactor * mStage.getExp(mDiff),
                          kRewardFactor * mStage.getGold(mDiff), 0, 0, 0, 0, hero["speech"]});
        // An encounter counts only once some time has passed since its start.
        const Value start = Value::date(mRequest.nowMs() - Clock::kSecondMs);
        mPlayer["random_avatars"].set(
            mDiff,
            Value::object({{"cid", mStage.id}, {"start_time", start}, {"times", times + 1}, {"random_team", team}}));
    }

    Request& mRequest;
    // A const Value still writes through to what it refers to, which is how set() and add() on
    // mPlayer change the record.
    const Value mPlayer;
    const Rules::Tables mTables;
    const int mDiff;
    const Track& mTrack;
    const CombatData mStage;
    const Value mChapter;
    Battle mBattle;

    Fighters mOwn;
    Assist mAssist;
    Value mWandererPlace;
    Value mReply;
};

void resetTries(Context&, Character& character) {
    for (const Track& track : {kNormal, kHard, kEvent})
        character.record[PlayerRecord::records].set(track.wins, Value::object());
    // Sets times back to zero for both difficulties, and also ends an encounter that is still
    // waiting.
    character.record.set(PlayerRecord::random_avatars, Value::object());
}

void checkStage(WorldCheck& check, const std::string& path, const CombatData& stage) {
    std::vector<bool> defended(stage.line);
    for (const auto* team : {&stage.team1List, &stage.team2List}) {
        for (const CombatRow& row : *team) {
            check.expectRow(path, "avatar", row.heroId);
            if (!row.dropId.empty()) check.expectRow(path, "avatar", row.dropId);
            // Leaves before the lane is used as an index into defended.
            if (row.lane < 0 || row.lane >= stage.line) return check.report(path, "has a fighter outside its lanes");
            if (team == &stage.team2List) defended[row.lane] = true;
        }
    }
    if (std::ranges::count(defended, false) > 0) check.report(path, "has a lane without enemies, which cannot be won");
    for (const Value& drop : stage.equipDrop.elements()) check.expectRow(path, "equip", drop[0]);
    if (const Value drop = stage.dataObj["fragment_drop"]) check.expectRow(path, "equip", drop[0]);
}

/// What a hero's name says that it is: the last word of an English name ("Grey Wolf" gives "Wolf"), and the endings
/// of two characters and more of a Chinese one ("经验史莱姆" gives "史莱姆" among others).
std::vector<std::string> kindsOf(const WorldCheck& check, const std::string& heroId) {
    const std::string name = check.tables()["avatar"][heroId]["name"].text();
    // A name made of ASCII bytes alone counts as English; any byte from 0x80 up sends it to the
    // endings below.
    if (std::ranges::all_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return {split(name, " ").back()};
    }
    const std::vector<std::string> characters = split(name, "");
    std::vector<std::string> endings;
    // Written as a sum because size() is unsigned, and size() - 2 would wrap round for a name of
    // one character. Such a name yields no endings and is returned whole.
    for (std::size_t first = 0; first + 2 <= characters.size(); ++first) {
        std::string ending;
        for (std::size_t i = first; i < characters.size(); ++i) ending += characters[i];
        endings.push_back(ending);
    }
    return endings.empty() ? std::vector{name} : endings;
}

bool isNamedFor(const std::string& stageName, const std::string& kind) {
    if (!std::ranges::all_of(kind, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return contains(stageName, kind);
    }
    // English is compared by whole words, so "Wolf" fits "Wolf Den" but not "Wolfram Pass".
    return std::ranges::count(split(stageName, " "), kind) > 0;
}

/// The enemy who leads is the stage's picture, so a stage that is named for one of its enemies lets that one lead.
/// A name may as well speak of a fighter that the stage puts on the player's side.
void checkPicture(WorldCheck& check, const std::string& path, const CombatData& stage) {
    const std::string name = stage.dataObj["name"].text();
    // Kinds that the leader or an ally also has are excused, since the name may then mean them.
    std::vector<std::string> excused = kindsOf(check, stage.bossId());
    for (const CombatRow& ally : stage.team1List)
        std::ranges::copy(kindsOf(check, ally.heroId), std::back_inserter(excused));
    for (const CombatRow& enemy : stage.team2List) {
        for (const std::string& kind : kindsOf(check, enemy.heroId)) {
            if (isNamedFor(name, kind) && std::ranges::count(excused, kind) == 0) {
                return check.report(path, concat("is named for ", enemy.heroId, " but shows ", stage.bossId()));
            }
        }
    }
}

void checkStages(WorldCheck& check) {
    // The hard track is left out because it reads the same two tables as the normal one.
    for (const Track& track : {kNormal, kEvent}) {
        for (const auto& [id, chapter] : check.tables()[track.chapters].members()) {
            for (const Value& line : chapter["story"].elements()) {
                check.expectRow(concat(track.chapters, "/", id, "/story"), "avatar", line[0]);
                check.expectText(concat(track.chapters, "/", id, "/story"), line[1]);
            }
            // Stage ids must run without a gap from 1 to the chapter's count, as advance() builds
            // the next id by adding one.
            for (int number = 1; number <= chapter["combat"].integer(); ++number) {
                check.expectRow(concat(track.chapters, "/", id), track.stages, concat(id, "_", number));
            }
        }
        for (const auto& [id, entry] : check.tables()[track.stages].members()) {
            const CombatData stage(nullptr, entry);
            checkStage(check, concat(track.stages, "/", id), stage);
            checkPicture(check, concat(track.stages, "/", id), stage);
        }
    }
    for (const Value& hero : check.tables()["_wanderers"].elements())
        check.expectRow("_wanderers", "avatar", hero["id"]);
}

const Feature kStageFights =
    Feature("stage_fights")
        .operation("user.pk_combat", [](Request& request) { return StageFight(request).play(); })
        .newDay(resetTries)
        .checkWorld(checkStages);

}  // namespace
}  // namespace standin
