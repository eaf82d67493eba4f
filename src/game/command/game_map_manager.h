#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/texture.h"
#include "rules/heroes/combat_data.h"

/// A battle map, with what the client's chapter tables say about it.
class GameMapData : public CombatData {
public:
    explicit GameMapData(const Value& entry);

    static Difficulty getDiffConfig(int diff = 0);

    /// The chapter's name; "" when no table has the chapter.
    std::string battleName() const;
    /// The last stage of a chapter of the main campaign.
    bool isFinnal() const;
    /// What is told when the chapter ends; absent for nothing.
    Value story() const;
    /// The pictures of its lanes' grounds, each once; a mirrored ground is the same picture.
    std::vector<std::string> grounds() const;

    /// For a map of another mode than the campaign: which of the mode's layouts it shows.
    int layoutIndex = -1;
};

/// The stages of all campaigns by id, and the maps of the modes whose teams come from the server.
class GameMapManager {
public:
    using Map = std::shared_ptr<const GameMapData>;
    /// For a layout or a number of lanes: one picked at random.
    static constexpr int kAny = -1;

    /// It follows the configuration and the guide's own stages as they are replaced.
    static const GameMapManager& getOnlyExample();

    /// Null for an unknown id.
    Map getData(std::string_view id) const;

    /// The ranked arena has three lanes, and a guild war one.
    static Map getPVPData(int layout = kAny, int lanes = 3);
    static Map getExtremeData(int layout = kAny);
    static Map getBattleOfThePeak(int layout = kAny);
    static Map getFragmentData(int layout = kAny);

    /// The modes whose maps take one of their layouts at random: the arena's (`getPVPData`, of three lanes or one),
    /// the tournament's, the peak's and the fragments'.
    enum class Mode { arena, arenaOfOneLane, tournament, peak, fragment };
    /// The grounds that the mode's next map made at random shows, so that they can be decoded while the player lines
    /// up: its layout is drawn now, unless one is drawn already, and that map takes it.
    static std::vector<std::string> groundsAhead(Mode mode);
    /// Its field is the one drawn ahead for it, if any; the next fight's is drawn at once, and decoded meanwhile.
    static Map getExplorationData();
    /// Draws the next exploration fight's field, if none is drawn yet, and starts decoding its picture, which it gives.
    static Texture prepareExplorationField();
    /// Random teams on a random field, for test builds.
    static Map getRandomData(int lanes = kAny);
    /// The same for the offline fight test, as "M_000_0", with about this many fighters a lane.
    static Map initData(int lanes = kAny, int perLane = kAny);

private:
    void loadData(const Value& table);

    std::map<std::string, Map, std::less<>> mMaps;
};
