#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/display_object.h"

/// A display object made of others, drawn first to last. Disposing it disposes them.
///
///     Image* coin = add<Image>(texture);
///     mPrice = add(makeLabel("100"), {40, 12});
class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    /// Makes a child and puts it on top.
    template <class T, class... Arguments>
    T* add(Arguments&&... arguments) {
        const Ref<T> child = make<T>(std::forward<Arguments>(arguments)...);
        addChild(child);
        return child;
    }
    /// Places a child, puts it on top and hands it back.
    template <class T>
    T* add(const Ref<T>& child, Point position) {
        child->setPosition(position);
        addChild(child);
        return child;
    }

    /// A child of another container is taken from it; one of this container is only moved. Null is ignored.
    void addChild(DisplayObject* child);
    void addChildAt(DisplayObject* child, int index);
    /// A removed child that nothing else holds is disposed at the end of the frame.
    void removeChild(DisplayObject* child);
    void removeChildren();
    void disposeChildren();

    int numChildren() const { return static_cast<int>(mChildren.size()); }
    /// Null when there is none.
    DisplayObject* childAt(int index) const;
    DisplayObject* childByName(std::string_view name) const;
    /// -1 for anything but a child.
    int indexOf(const DisplayObject* child) const;
    /// A snapshot, so children may come and go during a loop over it.
    std::vector<Ref<DisplayObject>> children() const { return {mChildren.begin(), mChildren.end()}; }
    /// True for the container itself and for anything below it.
    bool contains(const DisplayObject* object) const;
    /// A stable sort of the drawing order.
    void sortChildren(const std::function<bool(const DisplayObject*, const DisplayObject*)>& isBehind);

    /// Nothing outside this rectangle of the container's own space is drawn, touched or counted in its bounds.
    std::optional<Rect> clipRect() const { return clip() ? std::optional<Rect>(*clip()) : std::nullopt; }
    void setClipRect(std::optional<Rect> rect);

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void draw(Painter& painter) override;

protected:
    void onDispose() override;

private:
    void enterStage() override;
    void leaveStage() override;

    /// Held with what most objects keep as they were made, since few containers clip.
    const Rect* clip() const { return mRare ? mRare->clip.get() : nullptr; }
    /// Takes out a child of this container, once it has heard that it leaves the stage: only the child itself, or it
    /// and all below it.
    void takeOut(DisplayObject* child, bool aloneLeaves);
    void eraseChild(int index);
};
