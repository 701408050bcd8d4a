/*
 * Holds a text's settings and works out its line layout, size and alignment when asked. Setters
 * that affect the layout return early on an unchanged value and otherwise call Changed, which
 * drops the cached results. The const queries rebuild them on demand: layout() feeds the line
 * count, the origin, the line positions and the preferred height, while the preferred width is
 * measured apart, without wrapping.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Anchors are numbered in rows of three, so the remainder is the column and the quotient the row:
// 5 gives 1 across (right) and 0.5 down (middle).
float HorizontalAlign(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float VerticalAlign(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

Text::Text() : font_(Font::Default()) {
    SetColor(Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f));
}

void Text::Changed() {
    layoutValid_ = false;
    // A negative width marks the measurement as stale; preferredWidth() tests for it.
    preferredWidth_ = -1.0f;
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    // Null selects the default font, since layout and measuring dereference font_ without a check.
    if (!font) font = Font::Default();
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    size = std::clamp(size, 0, 300);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing) || spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    if (value == supportRichText_) return;
    supportRichText_ = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed();
}

TextSettings Text::Settings(bool wrap, float width) const {
    TextSettings s;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.wrap = wrap;
    s.wrapWidth = width;
    return s;
}

const TextLayout& Text::layout() const {
    const RectTransform* rt = rectTransform();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    float width = wrap && rt ? rt->rect().width : -1.0f;
    // The width is compared as well as the flag, so resizing the rectangle rewraps the text
    // without a call to Changed. Unwrapped text uses -1 and ignores resizing.
    if (!layoutValid_ || width != layoutWidth_) {
        layout_ = LayoutText(*font_, text_, Settings(wrap && rt, width));
        layoutWidth_ = width;
        layoutValid_ = true;
    }
    return layout_;
}

std::size_t Text::visibleLineCount() const {
    const TextLayout& l = layout();
    const RectTransform* rt = rectTransform();
    if (verticalOverflow_ == VerticalWrapMode::Overflow || !rt) return l.lines.size();
    float height = rt->rect().height;
    std::size_t n = 0;
    for (const TextLine& line : l.lines) {
        // Lines count only if they fit whole: three lines of 20 in a height of 50 give 2. The
        // small margin keeps rounding error from dropping a line that fits exactly.
        if (line.top + line.height > height + 0.001f) break;
        ++n;
    }
    return n;
}

Vector2 Text::blockOrigin() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const TextLayout& l = layout();
    float shown = 0.0f;
    std::size_t count = visibleLineCount();
    // The bottom edge of the last visible line is the height of the shown block, so hidden lines
    // do not affect the alignment.
    if (count > 0) shown = l.lines[count - 1].top + l.lines[count - 1].height;
    // Y grows upwards, so the origin is measured down from the top: height 100, 40 shown and
    // middle alignment put it 30 below yMax.
    return {r.xMin(), r.yMax() - (r.height - shown) * VerticalAlign(alignment_)};
}

float Text::lineX(std::size_t line) const {
    const RectTransform* rt = rectTransform();
    const TextLayout& l = layout();
    if (!rt || line >= l.lines.size()) return 0.0f;
    Rect r = rt->rect();
    // The spare width is shared out per line, so lines of different lengths are aligned
    // separately.
    return r.xMin() + (r.width - l.lines[line].width) * HorizontalAlign(alignment_);
}

float Text::preferredWidth() const {
    if (preferredWidth_ < 0.0f) preferredWidth_ = MeasureTextWidth(*font_, text_, Settings(false, 0.0f));
    return preferredWidth_;
}

float Text::preferredHeight() const {
    return layout().height;
}

void Text::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Width goes first, because wrapped text takes its height from the width just set.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

}  // namespace eng
