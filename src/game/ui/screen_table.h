#pragma once

#include <any>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/ui/panel_base.h"
#include "platform/scene/texture.h"

/// What the router does for one screen id. Each feature lists its own, at file scope:
///
///     const ScreenTable kScreens{
///         Screen::centre<PanelChests>(CENTER_CHESTS).updatedBy(MainEvent::UPDATE_CHESTS),
///         Screen::popUp<PanelChest, ChestOffer>(PANEL_CHEST).afterPlacing([] { guide().nextGuideStep(); }),
///     };
///
/// A second template argument is the type of the request's data, which goes to the panel's constructor; a request
/// without data gives a default one. A text, or a struct with `static Data fromValue(const Value&)`, may also be asked
/// for with a `Value`, as the driver's `open` does.
struct Screen {
    using Step = std::function<void()>;
    using Builder = std::function<Ref<PanelBase>(const std::any& data)>;
    enum class Place { centre, popUp, bar };

    /// Something that the router starts to listen for when the id is first opened, until logout.
    struct Subscription {
        std::string_view event;
        Step action;
    };

    template <class Panel, class Data = void>
    static Screen centre(std::string_view id) {
        return {id, Place::centre, builder<Panel, Data>()};
    }
    template <class Panel, class Data = void>
    static Screen popUp(std::string_view id) {
        return {id, Place::popUp, builder<Panel, Data>()};
    }
    /// The panel of the top or the bottom bar, which its own layer builds once. The router does not know its id.
    template <class Panel>
    static Screen bar(std::string_view id) {
        return {id, Place::bar, builder<Panel, void>()};
    }

    /// The event calls the panel's `update` while it is on the stage.
    Screen& updatedBy(std::string_view event);
    Screen& subscribes(std::string_view event, Step action);
    /// The two ids have one panel between them: opening either releases the other's.
    Screen& sharingSlotWith(std::string_view otherId);
    /// While this holds, a request for the id does nothing at all.
    Screen& unless(std::function<bool()> condition);
    /// Run after the panel is made and before it builds its content, and after it is placed.
    Screen& beforePlacing(Step step);
    Screen& afterPlacing(Step step);
    /// Names the pictures that its first picture shows, at least one of each page, so that a screen that is sure to
    /// lead to it can have them decoded ahead.
    Screen& showingFirst(std::function<std::vector<std::string>()> pictures);

    std::string_view id;
    Place place;
    Builder build;
    std::string_view slot = id;
    std::vector<Subscription> subscriptions;
    std::function<bool()> refused;
    Step before;
    Step after;
    std::function<std::vector<std::string>()> picturesShownFirst;

private:
    static void reportWrongData(const std::type_info& given, const std::type_info& wanted);

    template <class Panel, class Data>
    static Builder builder() {
        return []([[maybe_unused]] const std::any& data) -> Ref<PanelBase> {
            if constexpr (std::is_void_v<Data>) {
                return make<Panel>();
            } else {
                if (const Data* given = std::any_cast<Data>(&data)) return make<Panel>(*given);
                if (const Value* given = std::any_cast<Value>(&data)) {
                    if constexpr (requires(const Value& value) { Data::fromValue(value); }) {
                        return make<Panel>(Data::fromValue(*given));
                    } else if constexpr (std::is_same_v<Data, std::string>) {
                        if (given->isText()) return make<Panel>(given->text());
                    }
                }
                if constexpr (std::is_default_constructible_v<Data>) {
                    if (!data.has_value()) return make<Panel>(Data{});
                }
                reportWrongData(data.type(), typeid(Data));
                return nullptr;
            }
        };
    }
};

/// Registers screens while it lives: at file scope, for the whole run. The hub is registered like a centre screen.
/// Each screen belongs to the feature whose folder holds its table.
class ScreenTable {
public:
    ScreenTable(std::initializer_list<Screen> screens, std::source_location where = std::source_location::current());
    ~ScreenTable();
    ScreenTable(const ScreenTable&) = delete;
    ScreenTable& operator=(const ScreenTable&) = delete;

    /// The router's entry of an id; null for an id that no feature has registered, or a bar's.
    static const Screen* find(std::string_view id);
    static const Screen* findBar(std::string_view id);
    /// The ids of the router's entries.
    static std::vector<std::string_view> ids();
    /// The folder under src/screens, or else under src/, of the file whose table registered the id, as "guild/economy"
    /// or "battle/scene/results"; empty for an id that a table outside the game registered, or none.
    static std::string_view featureOf(std::string_view id);
    /// Starts decoding the pictures that the screen's first picture shows, on the decoding threads; they stay decoded
    /// for as long as the textures given back are held. None for a screen that names none.
    static std::vector<Texture> decodeAhead(std::string_view id);

private:
    std::vector<std::string_view> mIds;
};
