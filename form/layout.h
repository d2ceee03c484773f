// SPDX-License-Identifier: GPL-3.0-or-later
// What the window is, without any toolkit: every component of its layout
// with its place, texts, font, hint, tab order and its names for assistive
// technology; the menu; and the window itself.  Each face (the Qt window,
// the page) builds its controls from these tables and from nothing else.
//
// Places are pixels of the designed 96-dpi screen, x to the right and y
// downwards.  `inParent` is measured from the top-left corner of the
// parent's client area (for a group box, the box's own top-left corner),
// `inClient` from the top-left corner of the window's client area.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "calc/telescope.h"
#include "topics/topics.h"
#include "version.h"

namespace lumivex::form {

// What a component is; `className` gives the layout's own class name.
enum class Kind { GroupBox, Label, Edit, ComboBox, Memo, SpeedButton, BitBtn };

// The three styles of the one face of the window.
enum class Face { Regular, Bold, BoldItalic };
// The text colour: the system's window text colour, or black.
enum class Ink { WindowText, Black };

// The three button pictures (glyph_pictures.h).
enum class Glyph { None, Explanation, Calculator, Quit };

// The window's event handlers, each named after the control and the event
// that run it (form1_logic.h says what each does).  Every control and menu
// item that can be clicked names the handler of its click, the window that
// of its creation; the faces wire them from these names alone.
enum class Action {
  None,
  SpeedButton10Click,  // the start-up handler, also OnCreate of the window
  SpeedButton1Click,
  SpeedButton2Click,
  SpeedButton3Click,
  SpeedButton4Click,
  SpeedButton5Click,
  SpeedButton6Click,
  SpeedButton7Click,
  SpeedButton8Click,
  SpeedButton9Click,
  BitBtn1Click,
  BitBtn2Click,
  Hints1Click,
  Beenden1Click,
};

// What assistive technology announces a component as.
enum class Role { Group, Label, Text, ComboBox, Button, MenuBar, Menu, MenuItem, CheckMenuItem };

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A font held by the component itself, or none: then it takes its parent's.
struct Font {
  Face face = Face::Regular;
  Ink ink = Ink::WindowText;
  friend constexpr bool operator==(const Font&, const Font&) = default;
};

// The name of the window, the parent of its own controls.
inline constexpr std::string_view kWindowName = "Form1";

struct Control {
  std::string_view name;
  Kind kind;
  std::string_view className;
  std::string_view parent;  // kWindowName or a group box
  Rect inParent;
  Rect inClient;
  // The caption, or the initial text of a field, a combo box or the memo.
  std::string_view caption = {};
  std::span<const std::string_view> items = {};  // a combo box's list
  std::optional<Font> font = {};                 // none: the parent's
  std::string_view hint = {};
  int tabOrder = -1;  // among the parent's children; -1: none
  bool readOnly = false;
  int maxLength = 0;  // characters; 0: no limit
  int dropDownCount = 0;
  bool flat = false;  // its own 3-D look off
  Glyph glyph = Glyph::None;
  int topic = -1;  // the explanation topic the button shows; -1: none
  Action onClick = Action::None;
  // For assistive technology: the name read out, the role, the components
  // that label it (its name is made from theirs, read in this order) and
  // those that describe it.  An empty description means none.
  std::string_view accessibleName = {};
  Role role = Role::Label;
  std::span<const std::string_view> labelledBy = {};
  std::span<const std::string_view> describedBy = {};
  std::string_view accessibleDescription = {};

  constexpr bool TakesFocus() const {
    return kind == Kind::Edit || kind == Kind::ComboBox || kind == Kind::Memo ||
           kind == Kind::BitBtn;
  }
};

// The window's font: every font of the window is this face in this height.
inline constexpr std::string_view kFontName = "System";
inline constexpr int kCharacterHeight = 13;  // internal leading not counted
inline constexpr int kTextHeight = 16;       // the height of "0"
inline constexpr int kPixelsPerInch = 96;
inline constexpr Font kWindowFont = {Face::Regular, Ink::WindowText};

struct Colour {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

struct Window {
  std::string_view name;
  std::string_view className;
  std::string_view caption;
  Rect outer;       // place on the screen and outer size, frame and menu bar included
  int scrollWidth;  // the client area's scroll range
  int scrollHeight;
  Font font;
  int hintPause;  // milliseconds, set by the start-up handler
  Colour hintColour;
  bool showHintAsLoaded;
  Action onCreate;  // the last step of the window's creation
};

inline constexpr Window kWindow = {
    .name = kWindowName,
    .className = "TForm1",
    .caption = LUMIVEX_PROGRAM,
    .outer = {464, 288, 768, 592},
    .scrollWidth = 769,
    .scrollHeight = 521,
    .font = kWindowFont,
    .hintPause = 2000,
    .hintColour = {0xFF, 0x00, 0xFF},
    .showHintAsLoaded = false,
    .onCreate = Action::SpeedButton10Click,
};

struct MenuItem {
  std::string_view name;
  std::string_view className;
  std::string_view parent;  // "" for the menu bar
  std::string_view caption;
  bool checkable;
  bool checked;  // as loaded
  Role role;
  Action onClick = Action::None;  // none: it opens its submenu
};

// The menu bar, each menu after its parent, the items of a menu in their
// order.
inline constexpr std::array<MenuItem, 4> kMenu = {{
    {"MainMenu1", "TMainMenu", "", "", false, false, Role::MenuBar},
    {"Teleskop1", "TMenuItem", "MainMenu1", "Program", false, false, Role::Menu},
    {"Hints1", "TMenuItem", "Teleskop1", "Hints", true, true, Role::CheckMenuItem,
     Action::Hints1Click},
    {"Beenden1", "TMenuItem", "Teleskop1", "Quit", false, false, Role::MenuItem,
     Action::Beenden1Click},
}};

namespace detail {
// The combo boxes list the calculation's own texts.
inline constexpr const auto& kUnitItems = kDiameterUnits;
inline constexpr auto kAgeItems = [] {
  std::array<std::string_view, kAgeClasses.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = kAgeClasses[i].text;
  return items;
}();
// The names of the components that label or describe another.
template <std::size_t N>
using Names = std::array<std::string_view, N>;
inline constexpr Names<1> kByLabel1 = {"Label1"};
inline constexpr Names<1> kByLabel2 = {"Label2"};
inline constexpr Names<1> kByLabel3 = {"Label3"};
inline constexpr Names<1> kByLabel5 = {"Label5"};
inline constexpr Names<2> kUnitLabels = {"Label2", "GroupBox1"};
inline constexpr Names<2> kEyepieceLabels = {"Label4", "Label18"};
inline constexpr Names<2> kAgeLabels = {"Label6", "GroupBox3"};
inline constexpr Names<1> kByLabel8 = {"Label8"};
inline constexpr Names<1> kByLabel9 = {"Label9"};
inline constexpr Names<1> kByLabel10 = {"Label10"};
inline constexpr Names<2> kEdit7Labels = {"Label11", "Label12"};
inline constexpr Names<1> kByLabel13 = {"Label13"};
inline constexpr Names<1> kByLabel14 = {"Label14"};
inline constexpr Names<1> kByLabel17 = {"Label17"};
inline constexpr Names<3> kEdit11Labels = {"Label15", "Label16", "Label7"};

constexpr Font kBoldItalicBlack = {Face::BoldItalic, Ink::Black};
constexpr Font kBoldBlack = {Face::Bold, Ink::Black};
constexpr Font kRegular = {Face::Regular, Ink::WindowText};

constexpr Control GroupBox(std::string_view name, Rect box, std::string_view caption, Font font,
                           int tabOrder) {
  return {.name = name,
          .kind = Kind::GroupBox,
          .className = "TGroupBox",
          .parent = kWindowName,
          .inParent = box,
          .inClient = box,
          .caption = caption,
          .font = font,
          .tabOrder = tabOrder,
          .accessibleName = caption,
          .role = Role::Group};
}

constexpr Control Label(std::string_view name, std::string_view parent, Rect inParent,
                        Rect inClient, std::string_view caption, std::optional<Font> font) {
  return {.name = name,
          .kind = Kind::Label,
          .className = "TLabel",
          .parent = parent,
          .inParent = inParent,
          .inClient = inClient,
          .caption = caption,
          .font = font,
          .accessibleName = caption,
          .role = Role::Label};
}

// The title line of a topic without the blanks at its end, as a button that
// shows the topic is named.
constexpr std::string_view TopicTitle(int topic) {
  const std::string_view title = TopicTable[static_cast<std::size_t>(topic)][0];
  return title.substr(0, title.find_last_not_of(' ') + 1);
}

// An explanation button: the question-mark picture, its hint, and as its
// name the title line of the topic it shows.
constexpr Control ExplanationButton(std::string_view name, std::string_view parent, int left,
                                    int top, int clientLeft, int clientTop, int topic,
                                    Action onClick, std::optional<Font> font = {}) {
  return {.name = name,
          .kind = Kind::SpeedButton,
          .className = "TSpeedButton",
          .parent = parent,
          .inParent = {left, top, 25, 25},
          .inClient = {clientLeft, clientTop, 25, 25},
          .font = font,
          .hint = "Erläuterung",
          .glyph = Glyph::Explanation,
          .topic = topic,
          .onClick = onClick,
          .accessibleName = TopicTitle(topic),
          .role = Role::Button};
}

constexpr Control Output(std::string_view name, int left, int top, int tabOrder,
                         std::string_view accessibleName,
                         std::span<const std::string_view> labelledBy,
                         std::optional<Font> font = {}) {
  return {.name = name,
          .kind = Kind::Edit,
          .className = "TEdit",
          .parent = kWindowName,
          .inParent = {left, top, 97, 24},
          .inClient = {left, top, 97, 24},
          .font = font,
          .tabOrder = tabOrder,
          .readOnly = true,
          .accessibleName = accessibleName,
          .role = Role::Text,
          .labelledBy = labelledBy};
}
}  // namespace detail

// The components of the client area, in the order the faces create them:
// each group box with what lies in it, then the window's own controls, which
// lie above the group boxes they overlap.
inline constexpr auto kControls = [] {
  using namespace detail;
  return std::array<Control, 48>{{
      GroupBox("GroupBox1", {16, 8, 345, 105}, "Your telescope objective", kBoldItalicBlack, 2),
      Label("Label2", "GroupBox1", {8, 32, 120, 16}, {24, 40, 120, 16}, "objective diameter",
            kBoldBlack),
      Label("Label1", "GroupBox1", {8, 72, 90, 16}, {24, 80, 90, 16}, "focal distance", kBoldBlack),
      Label("Label3", "GroupBox1", {280, 72, 24, 16}, {296, 80, 24, 16}, "mm", kBoldBlack),
      // The unit box has no label of its own: the unit is that of the
      // objective diameter, whose label it shares.
      {.name = "ComboBox2",
       .kind = Kind::ComboBox,
       .className = "TComboBox",
       .parent = "GroupBox1",
       .inParent = {248, 24, 65, 24},
       .inClient = {264, 32, 65, 24},
       .caption = kUnitItems[0],
       .items = kUnitItems,
       .font = kBoldBlack,
       .tabOrder = 0,
       .maxLength = 20,
       .dropDownCount = 2,
       .flat = true,
       .accessibleName = "unit of the objective diameter",
       .role = Role::ComboBox,
       .labelledBy = kUnitLabels},

      GroupBox("GroupBox2", {16, 120, 345, 81}, "Your eyepiece", kBoldItalicBlack, 8),
      Label("Label4", "GroupBox2", {8, 32, 110, 16}, {24, 152, 110, 16}, "focal distance of ",
            kRegular),
      Label("Label18", "GroupBox2", {8, 48, 83, 16}, {24, 168, 83, 16}, "the eyepiece", kBoldBlack),
      Label("Label5", "GroupBox2", {280, 40, 24, 16}, {296, 160, 24, 16}, "mm", kRegular),

      GroupBox("GroupBox3", {16, 208, 345, 81}, "Your eye pupil", kBoldItalicBlack, 9),
      Label("Label6", "GroupBox3", {8, 40, 108, 16}, {24, 248, 108, 16}, "Your age (years)",
            kRegular),
      ExplanationButton("SpeedButton1", "GroupBox3", 304, 32, 320, 240, 1,
                        Action::SpeedButton1Click, kRegular),

      GroupBox("GroupBox4", {16, 296, 729, 225}, "Your telescope data", kBoldBlack, 15),
      Label("Label8", "GroupBox4", {32, 40, 107, 16}, {48, 336, 107, 16}, "aperture relation", {}),
      Label("Label9", "GroupBox4", {32, 80, 136, 16}, {48, 376, 136, 16}, "normal magnification",
            {}),
      Label("Label10", "GroupBox4", {32, 120, 167, 16}, {48, 416, 167, 16},
            "max. useful magnification", {}),
      Label("Label11", "GroupBox4", {32, 168, 141, 16}, {48, 464, 141, 16},
            "magnification with the", {}),
      Label("Label12", "GroupBox4", {32, 184, 143, 16}, {48, 480, 143, 16}, "above given eyepiece",
            {}),
      Label("Label13", "GroupBox4", {376, 40, 95, 16}, {392, 336, 95, 16}, "eyepiece pupil", {}),
      Label("Label14", "GroupBox4", {376, 80, 122, 16}, {392, 376, 122, 16}, "angular separation",
            {}),
      Label("Label17", "GroupBox4", {376, 120, 168, 16}, {392, 416, 168, 16},
            "faintest visible magnitude", {}),
      Label("Label15", "GroupBox4", {376, 152, 145, 16}, {392, 448, 145, 16},
            "increase in brightness", {}),
      Label("Label16", "GroupBox4", {376, 168, 165, 16}, {392, 464, 165, 16},
            "compared with naked eye", {}),
      Label("Label7", "GroupBox4", {376, 184, 85, 16}, {392, 480, 85, 16}, "observations", {}),
      ExplanationButton("SpeedButton2", "GroupBox4", 320, 32, 336, 328, 2,
                        Action::SpeedButton2Click),
      ExplanationButton("SpeedButton3", "GroupBox4", 320, 72, 336, 368, 3,
                        Action::SpeedButton3Click),
      ExplanationButton("SpeedButton4", "GroupBox4", 320, 112, 336, 408, 4,
                        Action::SpeedButton4Click),
      ExplanationButton("SpeedButton5", "GroupBox4", 320, 176, 336, 472, 5,
                        Action::SpeedButton5Click),
      ExplanationButton("SpeedButton6", "GroupBox4", 688, 32, 704, 328, 6,
                        Action::SpeedButton6Click),
      ExplanationButton("SpeedButton7", "GroupBox4", 688, 72, 704, 368, 7,
                        Action::SpeedButton7Click),
      ExplanationButton("SpeedButton8", "GroupBox4", 688, 112, 704, 408, 8,
                        Action::SpeedButton8Click),
      ExplanationButton("SpeedButton9", "GroupBox4", 688, 176, 704, 472, 9,
                        Action::SpeedButton9Click),

      // The inputs.
      {.name = "Edit2",
       .kind = Kind::Edit,
       .className = "TEdit",
       .parent = kWindowName,
       .inParent = {176, 32, 81, 24},
       .inClient = {176, 32, 81, 24},
       .font = kRegular,
       .tabOrder = 0,
       .accessibleName = "objective diameter",
       .role = Role::Text,
       .labelledBy = kByLabel2},
      {.name = "Edit1",
       .kind = Kind::Edit,
       .className = "TEdit",
       .parent = kWindowName,
       .inParent = {176, 72, 105, 24},
       .inClient = {176, 72, 105, 24},
       .font = kRegular,
       .tabOrder = 1,
       .accessibleName = "focal distance",
       .role = Role::Text,
       .labelledBy = kByLabel1,
       .describedBy = kByLabel3,
       .accessibleDescription = "mm"},
      {.name = "Edit3",
       .kind = Kind::Edit,
       .className = "TEdit",
       .parent = kWindowName,
       .inParent = {176, 152, 105, 24},
       .inClient = {176, 152, 105, 24},
       .font = kRegular,
       .tabOrder = 3,
       .accessibleName = "focal distance of the eyepiece",
       .role = Role::Text,
       .labelledBy = kEyepieceLabels,
       .describedBy = kByLabel5,
       .accessibleDescription = "mm"},
      {.name = "ComboBox1",
       .kind = Kind::ComboBox,
       .className = "TComboBox",
       .parent = kWindowName,
       .inParent = {176, 240, 129, 24},
       .inClient = {176, 240, 129, 24},
       .caption = kAgeItems[kDefaultAgeClass],
       .items = kAgeItems,
       .font = kRegular,
       .tabOrder = 4,
       .maxLength = 20,
       .dropDownCount = 3,
       .accessibleName = "Your age (years)",
       .role = Role::ComboBox,
       .labelledBy = kAgeLabels},

      // The outputs.  Edit4 holds a font of its own with the window's values.
      Output("Edit4", 224, 328, 5, "aperture relation", kByLabel8, kRegular),
      Output("Edit5", 224, 368, 6, "normal magnification", kByLabel9),
      Output("Edit6", 224, 408, 7, "max. useful magnification", kByLabel10),
      Output("Edit7", 224, 472, 10, "magnification with the above given eyepiece", kEdit7Labels),
      Output("Edit8", 592, 328, 11, "eyepiece pupil", kByLabel13),
      Output("Edit9", 592, 368, 12, "angular separation", kByLabel14),
      Output("Edit10", 592, 408, 13, "faintest visible magnitude", kByLabel17),
      Output("Edit11", 592, 472, 14, "increase in brightness compared with naked eye observations",
             kEdit11Labels),

      // The message panel, the commands and the spare button.  The panel is
      // named for what it is, in the window's English, not by its German
      // hint.
      {.name = "HilfeMemo",
       .kind = Kind::Memo,
       .className = "TMemo",
       .parent = kWindowName,
       .inParent = {384, 16, 345, 225},
       .inClient = {384, 16, 345, 225},
       .caption = "HilfeMemo",
       .hint = "Mitteilungsfeld",
       .tabOrder = 16,
       .readOnly = true,
       .accessibleName = "message panel",
       .role = Role::Text},
      {.name = "BitBtn1",
       .kind = Kind::BitBtn,
       .className = "TBitBtn",
       .parent = kWindowName,
       .inParent = {384, 256, 105, 33},
       .inClient = {384, 256, 105, 33},
       .caption = "Calculate!",
       .hint = "Eigenschaften des Teleskops berechnen",
       .tabOrder = 17,
       .glyph = Glyph::Calculator,
       .onClick = Action::BitBtn1Click,
       .accessibleName = "Calculate!",
       .role = Role::Button,
       .accessibleDescription = "Eigenschaften des Teleskops berechnen"},
      {.name = "BitBtn2",
       .kind = Kind::BitBtn,
       .className = "TBitBtn",
       .parent = kWindowName,
       .inParent = {656, 256, 73, 33},
       .inClient = {656, 256, 73, 33},
       .caption = "Quit",
       .hint = "Programm beenden",
       .tabOrder = 18,
       .glyph = Glyph::Quit,
       .onClick = Action::BitBtn2Click,
       .accessibleName = "Quit",
       .role = Role::Button,
       .accessibleDescription = "Programm beenden"},
      // It shows the welcome line again (and switches hints on): it is named
      // after that line.
      {.name = "SpeedButton10",
       .kind = Kind::SpeedButton,
       .className = "TSpeedButton",
       .parent = kWindowName,
       .inParent = {744, 120, 25, 25},
       .inClient = {744, 120, 25, 25},
       .topic = 0,
       .onClick = Action::SpeedButton10Click,
       .accessibleName = detail::TopicTitle(0),
       .role = Role::Button},
  }};
}();

// The component of that name, or nullptr.
constexpr const Control* Find(std::string_view name) {
  for (const Control& control : kControls)
    if (control.name == name) return &control;
  return nullptr;
}

// The font a component shows its text in: its own, or its nearest
// ancestor's, or the window's.
constexpr Font EffectiveFont(const Control& control) {
  for (const Control* c = &control; c != nullptr;
       c = c->parent == c->name ? nullptr : Find(c->parent))
    if (c->font) return *c->font;
  return kWindow.font;
}

// Every entry of the table is filled in: none is left with an empty name.
static_assert([] {
  for (const Control& c : kControls)
    if (c.name.empty()) return false;
  return true;
}());

// The focus sequence that Tab follows: the window's children by their tab
// order, a group box standing for its own children by theirs; only the
// controls that take the focus.
inline constexpr std::size_t kTabStops = 16;
constexpr std::array<std::string_view, kTabStops> TabSequence() {
  std::array<std::string_view, kTabStops> sequence{};
  std::size_t count = 0;
  auto visit = [&](auto& self, std::string_view parent) -> void {
    std::array<const Control*, kControls.size()> children{};
    std::size_t n = 0;
    for (const Control& c : kControls)
      if (c.parent == parent && c.tabOrder >= 0) children[n++] = &c;
    for (std::size_t i = 1; i < n; ++i)  // by tab order, a stable insertion sort
      for (std::size_t k = i; k > 0 && children[k - 1]->tabOrder > children[k]->tabOrder; --k)
        std::swap(children[k - 1], children[k]);
    for (std::size_t i = 0; i < n; ++i) {
      if (children[i]->kind == Kind::GroupBox)
        self(self, children[i]->name);
      else if (children[i]->TakesFocus() && count < sequence.size())
        sequence[count++] = children[i]->name;
    }
  };
  visit(visit, kWindowName);
  return sequence;
}
inline constexpr std::array<std::string_view, kTabStops> kTabSequence = TabSequence();

// The eight result fields in the order the calculation's texts fill them,
// and the five inputs in the order the calculation takes them.
inline constexpr std::array<std::string_view, 8> kOutputs = {"Edit4", "Edit5", "Edit6",  "Edit7",
                                                             "Edit8", "Edit9", "Edit10", "Edit11"};
inline constexpr std::string_view kObjectiveFocal = "Edit1";
inline constexpr std::string_view kObjectiveDiameter = "Edit2";
inline constexpr std::string_view kDiameterUnit = "ComboBox2";
inline constexpr std::string_view kEyepieceFocal = "Edit3";
inline constexpr std::string_view kAgeClass = "ComboBox1";
inline constexpr std::string_view kMemo = "HilfeMemo";
// The texts BitBtn1Click reads, in the order of CalculationInput's members.
inline constexpr std::array<std::string_view, 5> kCalculationInputs = {
    kObjectiveFocal, kObjectiveDiameter, kDiameterUnit, kEyepieceFocal, kAgeClass};

// The application's hint settings before the start-up handler sets the
// window's: the platform's own pause and pale yellow.
inline constexpr int kPlatformHintPause = 500;
inline constexpr Colour kPlatformHintColour = {0xFF, 0xFF, 0xE1};

// What a face that outlives the window (the page) shows where the window
// was, once the program has ended.
inline constexpr std::string_view kEndedText =
    LUMIVEX_PROGRAM " has ended. Reload the page to start it again.";

// The group box that a field of the window lies in, or nullptr: an edit
// field or combo box that is the window's child and lies wholly inside a
// group box's rectangle.  A face may make the field the box's child, at
// its place moved by the box's, so that the field stands where it stands
// and assistive technology finds the labels beside it; it then keeps the
// font it would have had as the window's child.
constexpr const Control* Group(const Control& control) {
  if (control.parent != kWindowName ||
      (control.kind != Kind::Edit && control.kind != Kind::ComboBox))
    return nullptr;
  for (const Control& box : kControls) {
    if (box.kind != Kind::GroupBox) continue;
    const Rect& r = box.inClient;
    const Rect& c = control.inClient;
    if (c.left >= r.left && c.top >= r.top && c.right() <= r.right() && c.bottom() <= r.bottom())
      return &box;
  }
  return nullptr;
}

// What can be clicked, controls and menu items alike, with the handler
// each click runs: the controls in the order of kControls, then the menu's
// items.
struct Clickable {
  std::string_view name;
  Action onClick;
};

inline constexpr auto kClickables = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const Control& c : kControls) n += c.onClick != Action::None;
    for (const MenuItem& m : kMenu) n += m.onClick != Action::None;
    return n;
  }();
  std::array<Clickable, count> clickables{};
  std::size_t n = 0;
  for (const Control& c : kControls)
    if (c.onClick != Action::None) clickables[n++] = {c.name, c.onClick};
  for (const MenuItem& m : kMenu)
    if (m.onClick != Action::None) clickables[n++] = {m.name, m.onClick};
  return clickables;
}();

// The handler that a click on the control or menu item of that name runs;
// None for any other name.
constexpr Action ClickAction(std::string_view name) {
  for (const Clickable& clickable : kClickables)
    if (clickable.name == name) return clickable.onClick;
  return Action::None;
}

}  // namespace lumivex::form
