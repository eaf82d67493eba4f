#pragma once

#include <functional>
#include <optional>

#include "game/ui/alert_queue.h"

class Image;

/// One answer of a dialog. The dialog closes after the action, unless `staysOpen`.
struct DialogButton {
    std::function<void()> action;
    /// Empty for the usual word.
    std::string label;
    /// The first press leaves the dialog open.
    bool staysOpen = false;
};

/// What a dialog offers besides its text: `{.ok = DialogButton{[this] { sell(); }}, .no = DialogButton{}}`.
struct DialogOptions {
    /// A button is shown when it is given, even without an action. `append` goes with the other two only.
    std::optional<DialogButton> ok;
    std::optional<DialogButton> no;
    std::optional<DialogButton> append;
    /// The close button in the corner is shown with two or more buttons; these ask for it with fewer, and refuse it.
    bool closeA = false;
    bool noClose = false;
    /// Runs when the dialog leaves the stage, by whatever road.
    std::function<void()> close;
    /// A hero to stand on top of the box: the name of its picture, or its id.
    std::string res;
    std::string aid;
};

/// The standard message box. Without options, or with only a hero, it is a tip that any tap dismisses; with buttons,
/// only they close it. It is shown through `GlobalFunction::popAlert` and its kin.
class PanelPop : public Container, public Alert {
public:
    PanelPop(std::string title, std::string html, std::optional<DialogOptions> options = {}, bool guild = false);

    TapRule tapRule() const override;

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    enum class Style {
        /// Drawn without any picture, for errors that come before the assets.
        plain,
        tip,
        framed,
    };

    Style chooseStyle() const;
    int buttonCount() const;
    double boxWidth() const;
    void addBackground(Size size);
    void addTitle(double width, double y);
    const Image* addHero(double width);
    /// How far below the middle of the stage the box stands, so that its hero stays on the stage.
    static double loweringFor(const Image* hero, double height);
    void addButtons(double width, double y);
    Ref<DisplayObject> makeButton(std::string name, DialogButton& button);
    void addCloseButton(double width);
    void press(DialogButton& button);

    std::string mTitle;
    std::string mHtml;
    bool mHasOptions;
    DialogOptions mOptions;
    bool mGuild;
    Style mStyle = Style::framed;
};
