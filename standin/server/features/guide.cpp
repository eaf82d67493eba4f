// The guide plays in a sandbox on the client. The server only notes how far it has come, and sees to it that the real
// record already is what the guide ends with.

#include "server/features/guide.h"

#include "core/strings.h"
#include "rules/heroes/training.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

constexpr char kMainGuide[] = "A";
constexpr int kGroupDone = -1;
/// The guided fight's gold is part of every character's starting gift; these are not.
constexpr const char* kFightRewards[] = {"exp", "score"};

Value sandbox(const Context& context) {
    return context.table("guide")["battle_guide"];
}

Value recordProgress(Request& request) {
    const std::string group = request.textParam("gid");
    const int id = request.intParam("code", kGroupDone);
    const Value ids = request.table("guide")["def"]["group" + group];
    require(ids.exists() && (id == kGroupDone || ids.has(concat("id", id))));

    // Only a group that is still open moves on, so that a late report cannot bring a finished one back.
    const Value unfinished = request.player()[PlayerRecord::records][PlayerRecord::guide];
    if (id == kGroupDone) {
        unfinished.erase(group);
    } else if (unfinished.has(group)) {
        unfinished.set(group, std::max(id, unfinished[group].integer()));
    }
    return Value::object();
}

void awaitGuide(Context& context, Character& character) {
    character.record[PlayerRecord::records][PlayerRecord::guide].set(kMainGuide, 0);
    for (const char* total : kFightRewards) character.record.set(total, sandbox(context)["re0018"][total]);
}

/// A character that is made with a name has never been through the opening.
void leaveOutGuide(Context&, Character& character) {
    character.record[PlayerRecord::records][PlayerRecord::guide].erase(kMainGuide);
    for (const char* total : kFightRewards) character.record.set(total, 0);
}

void checkSpeech(WorldCheck& check, const std::string& path, const Value& speaker, const Value& words) {
    if (words.integer() > 0) check.expectText(path, words);
    const std::string code = speaker.text();
    if (const auto hero = code.find("A_"); hero != std::string::npos)
        check.expectRow(path, "avatar", code.substr(hero));
}

void checkGuide(WorldCheck& check) {
    const Value guide = check.tables()["guide"];
    for (const auto& [group, ids] : guide["def"].members()) {
        for (const auto& [id, steps] : ids.members()) {
            const std::string path = concat("guide/def/", group, "/", id);
            for (int number = 1; number <= steps.size() - steps.has("end"); ++number) {
                const Value step = steps[concat("step", number)];
                if (!step) check.report(path, concat("lacks step ", number));
                checkSpeech(check, path, step["i"], step["s"]);
            }
        }
    }
    for (const auto& [id, stage] : guide["battle_guide"]["combat001"].members()) {
        for (const Value& line : stage["pre"].elements()) {
            checkSpeech(check, "guide/battle_guide/combat001/" + id, line[0], line[1]);
        }
    }
    for (const Value& hero : check.tables()["system_simple"]["initialize_avatar"].elements()) {
        check.expectRow("system_simple/initialize_avatar", "avatar", Rules::withMoreStars(hero.text(), -1));
    }
}

const Feature kGuide = Feature("guide")
                           .operation("user.do_guide", recordProgress)
                           .newCharacter(Step::other, awaitGuide)
                           .namedCharacter(Step::other, leaveOutGuide)
                           .checkWorld(checkGuide);

}  // namespace

void grantFirstHeroes(Context& context, Character& character, std::string_view chosenId) {
    const Value& player = character.record;
    const auto enlist = [&](int slot, std::string_view id, int level) {
        const std::string drawn = addHero(character, id, level);
        player[PlayerRecord::team][0].set(slot, drawn);
        // The counter has passed both numbers by now, so no later hero gets one of them.
        Rules::rekeyHero(player, drawn, concat(id, "|", slot), player[PlayerRecord::avatars][drawn]);
    };
    const Value companion = sandbox(context)["avatar002"];
    enlist(0, chosenId, 1);
    enlist(1, Rules::templateOf(companion["aid"].text()), companion["lv"].integer());
}

}  // namespace standin
