#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class RenderList;
class IRenderBackend;
}  // namespace engine

namespace engine::ui {

class StringTable;

/// `c` with its alpha multiplied by `alpha` (0..1): how a group's opacity reaches a colour.
Color Faded(Color c, float alpha);

/// What a widget draws with: the frame's list at the canvas's order, the canvas's pixels per
/// design unit, the text measure and strings, and scratch space kept warm between frames.
struct Painter {
    RenderList& list;
    int order = 0;
    float unit = 1.0f;
    const IRenderBackend* measure = nullptr;  ///< null: estimated widths
    const StringTable* strings = nullptr;
    std::vector<Vec2>& scratch;

    float TextWidth(std::string_view text, float sizePx, uint8_t font) const;
};

/// One node of a retained interface tree: a rectangle laid out in its parent, shown or not, with a
/// group opacity and a group switch for interaction that both reach every widget below it.
/// Widgets are owned by their parent; the tree by its canvas.
class Widget : public Object {
public:
    explicit Widget(std::string name = {}) : name_(std::move(name)) {}
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& name() const { return name_; }
    void Rename(std::string name) { name_ = std::move(name); }
    Widget* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }

    template <class T, class... Args>
    T& Add(std::string name, Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        child->name_ = std::move(name);
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    Widget& Adopt(std::unique_ptr<Widget> child);
    /// Moves this widget after its siblings, so it draws over them and is hit first.
    void SetAsLastSibling();

    /// This widget or the first below it (depth first) with the name; "a/b" walks a path of names.
    Widget* Find(std::string_view name);
    const Widget* Find(std::string_view name) const;
    template <class T>
    T* FindAs(std::string_view name) {
        return dynamic_cast<T*>(Find(name));
    }

    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool activeInHierarchy() const;
    /// Whether this widget and every parent let the player interact.
    bool interactableInHierarchy() const;

    RectTransform rect;
    /// Opacity of this widget and everything below it (multiplied down the tree).
    float alpha = 1.0f;
    /// Scale about the pivot, applied to the widget and its children.
    float scale = 1.0f;
    /// False disables every control at and below this widget (a group switch).
    bool interactable = true;
    /// Whether the widget takes the pointer (and hides it from what lies below).
    bool raycastTarget = false;

    /// Pixels of the last layout.
    const Rect& screenRect() const { return screenRect_; }
    float drawAlpha() const { return drawAlpha_; }
    /// Pixels per design unit of the last layout (the canvas's unit times the scales above).
    float pixelsPerUnit() const { return unit_; }

    /// Lays this widget out in `parent` and its children in it.
    virtual void Layout(const Rect& parent, float unit, float parentAlpha);
    /// Draws this widget, then its children in order.
    void Draw(Painter& painter) const;
    /// Advances this widget's own animations (unscaled seconds), then its children's.
    void Tick(float unscaledDeltaTime);

    /// The topmost shown raycast target under `p`, or null.
    Widget* HitTest(Vec2 p);
    /// The nearest widget at or above this one that handles the pointer, or null.
    Widget* PointerHandler();

    // Pointer handling; controls override. Positions are pixels.
    virtual bool handlesPointer() const { return false; }
    virtual void OnPointerDown(Vec2) {}
    virtual void OnPointerDrag(Vec2) {}
    /// `inside`: the release lies on the widget; a control acts only then.
    virtual void OnPointerUp(Vec2, bool /*inside*/) {}
    /// Acts as a click would (tests, scripts, keys); false when the widget cannot be clicked now.
    virtual bool Click() { return false; }
    /// Whether a vertical drag that begins on a control below this widget scrolls this widget
    /// instead (a list of rows with buttons); the control's press is then let go.
    virtual bool scrollsByDrag() const { return false; }
    /// Whether the pointer reaches children only inside this widget's own rectangle (a list whose
    /// rows reach past its edges).
    virtual bool clipsHits() const { return false; }

protected:
    virtual void DrawSelf(Painter&) const {}
    virtual void TickSelf(float /*unscaledDeltaTime*/) {}
    /// Lays the children out; a list places its cells itself.
    virtual void LayoutChildren(float unit);

    Rect screenRect_;
    float drawAlpha_ = 1.0f;
    float unit_ = 1.0f;

private:
    std::string name_;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    bool active_ = true;
};

}  // namespace engine::ui
