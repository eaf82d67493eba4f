#pragma once

#include <set>
#include <string>
#include <vector>

#include "screens/bosses/panel_boss_info.h"

class AnimationClock;
class FrameClip;
class Image;
namespace display {
class ProgressBar;
}
class QOZ_ButtonBase;
class TextField;

/// The zone boss fight: the boss with its hit points in two bars, the attack and the paid revives, a ticker of what
/// everyone did and the live ranking. It asks the server for the boss every few seconds while it is shown, and ends
/// with the boss's death and the result pop-up. The server reckons every hit; the effects only show them.
class PanelBossBattle : public PanelBossInfo {
public:
    PanelBossBattle();
    ~PanelBossBattle() override;

    bool isBossOver() const { return mBossIsOver; }
    bool isHitPlaying() const { return mHitRunning; }
    bool isDeathPlaying() const { return mDeathRunning; }
    int reviveKind() const { return mRe_status; }
    /// The lines that the ticker has shown, oldest first.
    const std::vector<std::string>& tickerLines() const { return mTickerTexts; }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void onBTN_NAME_BACK() override;

private:
    friend struct BossFightEffects;

    void build();
    void addLowerPanel();
    void addReviveBoxes();
    void addBars();
    void addSharedTeamRow();

    void onStatus(const Value& reply);
    void onAttack(const Value& reply);
    void onRevive(const Value& reply);
    void everySecond();
    void checkOwnState(bool byOwnAttack = false, double ownDamage = 0);
    void setReady(bool ready);
    void showCountdown(bool ready);
    void attack();
    void askRevive(int kind);

    void takeReports();
    void showNextReport();
    void rebuildRanking();

    void setBars();
    void slideRevivesIn();
    void slideRevivesOut();

    // The effects
    void showOthersHits();
    void showOwnHit(double damage);
    void startHitAnimation();
    void clearHitAnimation();
    void stepHitAnimation();
    void startDeath();
    void stepDeath();
    void onFrame(double seconds);
    double bossLowerEdge() const;

    Ref<AnimationClock> mFightClock;
    Ref<Image> mBg;
    Ref<Container> mBossBox;
    Ref<Image> mBoss;
    Ref<Image> mBossRed;
    Ref<Image> mBossWhite;
    Ref<display::ProgressBar> mBarA;
    Ref<display::ProgressBar> mBarB;
    Ref<QOZ_ButtonBase> mBtnAttack;
    Ref<TextField> mAttackLine;
    Ref<TextField> mBonus;
    Ref<Container> mSuperRevive;
    Ref<Container> mRevive;
    Ref<Container> mCoinClock;
    Ref<TextField> mCoinLabel;
    Ref<Image> mClockIcon;
    Ref<DisplayObject> mCountdownText;
    Ref<Container> mReportBox;
    Ref<Container> mReportLines;
    /// Over the ticker until its first line comes.
    Ref<TextField> mNoReports;
    Ref<Container> mBeams;
    Ref<List> mRankList;
    /// Over the ranking while nobody is in it.
    Ref<TextField> mNoRanks;

    int mTimer_count = 0;
    int mTimer_report_cfg = 10;
    int mTimer_report = 0;
    std::vector<Value> mReportArr;
    std::vector<Value> mBatch;
    int mReportIndex = 0;
    std::set<std::string> mReportArrTemp;
    std::vector<std::string> mTickerTexts;
    bool mService = false;
    bool mService_status = false;
    bool mBossIsOver = false;
    int mRe_status = 0;
    bool mClip_reLife_b = false;
    double mCoinBeforeRevive = 0;
    std::string mAttackText;
    std::string mBonusText;
    std::string mCountdownShown;

    // The hit animation and the death sequence, counted in frames.
    bool mHitRunning = false;
    int mHitPhase = 0;
    int mHitFrames = 0;
    int mHitSteps = 0;
    Ref<DisplayObject> mVeil;
    Ref<FrameClip> mExplosion;
    Ref<DisplayObject> mBloodVeil;
    bool mDeathStarted = false;
    bool mDeathRunning = false;
    int mDeathPhase = 0;
    int mDeathFrames = 0;
    double mSunk = 0;
    Point mBossPlace;
    Point mBgPlace;
    bool mKillPending = false;
};
