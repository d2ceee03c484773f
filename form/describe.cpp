// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/describe.h"

#include <span>
#include <string>
#include <string_view>

#include "form/field_keys.h"
#include "form/form1_logic.h"
#include "form/glyph_pictures.h"
#include "form/json.h"
#include "form/layout.h"
#include "form/narrow_layout.h"
#include "form/recorded_view.h"
#include "form/text.h"
#include "topics/topics.h"

namespace lumivex::form {
namespace {

using json::String;

// The names of the enumerations in the description.
std::string_view KindName(Kind kind) {
  // Builds the JSON text of the whole window by appending to one string. WriteDescription goes
  // through the sections in document order, writes the punctuation between them itself and leaves
  // rectangles, fonts, colours, controls and glyph pictures to helpers that write one value each.
  // The switch functions turn enumerators into the document's words, and Fields puts the commas
  // between the keys of an object. The data come from tables such as kWindow, kMenu and kControls,
  // so no running window is needed.
  switch (kind) {
    case Kind::GroupBox:
      return "groupbox";
    case Kind::Label:
      return "label";
    case Kind::Edit:
      return "edit";
    case Kind::ComboBox:
      return "combobox";
    case Kind::Memo:
      return "memo";
    case Kind::SpeedButton:
      return "speedbutton";
    case Kind::BitBtn:
      return "bitbtn";
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so a
  // compiler that warns about unhandled enumerators can point out a new Kind here.
  return "";
}

std::string_view FaceName(Face face) {
  switch (face) {
    case Face::Regular:
      return "regular";
    case Face::Bold:
      return "bold";
    case Face::BoldItalic:
      return "bolditalic";
  }
  return "";
}

std::string_view InkName(Ink ink) {
  switch (ink) {
    case Ink::WindowText:
      return "windowtext";
    case Ink::Black:
      return "black";
  }
  return "";
}

std::string_view GlyphName(Glyph glyph) {
  switch (glyph) {
    case Glyph::None:
      // A control without a picture gets an empty name instead of losing its key.
      return "";
    case Glyph::Explanation:
      return "explanation";
    case Glyph::Calculator:
      return "calculator";
    case Glyph::Quit:
      return "quit";
  }
  return "";
}

// The names of the roles as a page's accessibility markup has them.
std::string_view RoleName(Role role) {
  switch (role) {
    case Role::Group:
      return "group";
    case Role::Label:
      return "label";
    case Role::Text:
      return "textbox";
    case Role::ComboBox:
      return "combobox";
    case Role::Button:
      return "button";
    case Role::MenuBar:
      return "menubar";
    case Role::Menu:
      return "menu";
    case Role::MenuItem:
      return "menuitem";
    case Role::CheckMenuItem:
      return "menuitemcheckbox";
  }
  return "";
}

// The handler's name; "" for none.
std::string_view HandlerName(Action action) {
  const Form1Logic::Handler* handler = Form1Logic::HandlerOf(action);
  return handler != nullptr ? handler->name : std::string_view();
}

// The comma goes before each element but the first, so an empty span gives [].
void Strings(json::Out& out, std::span<const std::string_view> texts) {
  out << '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out << ", ";
    String(out, texts[i]);
  }
  out << ']';
}

void RectJson(json::Out& out, const Rect& r) {
  out << "{\"left\": " << r.left << ", \"top\": " << r.top << ", \"width\": " << r.width
      << ", \"height\": " << r.height << '}';
}

// `own` only reports where the font comes from; the other values describe the font passed in. Name
// and heights are the same constants for each font, so just face and ink vary. BoldItalic sets
// both flags: "bolditalic" comes with bold true and italic true.
void FontJson(json::Out& out, const Font& font, bool own) {
  out << "{\"own\": " << (own ? "true" : "false") << ", \"name\": ";
  String(out, kFontName);
  out << ", \"characterHeight\": " << kCharacterHeight << ", \"textHeight\": " << kTextHeight
      << ", \"style\": ";
  String(out, FaceName(font.face));
  out << ", \"bold\": " << (font.face != Face::Regular ? "true" : "false")
      << ", \"italic\": " << (font.face == Face::BoldItalic ? "true" : "false") << ", \"ink\": ";
  String(out, InkName(font.ink));
  out << '}';
}

void ColourJson(json::Out& out, Colour c) { String(out, ColourText(c)); }

// The key and a separator: `first` tells whether it opens the object.
struct Fields {
  // One Fields serves one JSON object, as `first` must start out true for each. The caller writes
  // the braces.
  json::Out& out;
  bool first = true;
  // Returns the stream so that the value can follow with << or through a helper, as in
  // String(field("name"), c.name): the key is written while the arguments are evaluated, before
  // the helper writes the value. The other arguments must therefore write nothing to the stream
  // themselves.
  json::Out& operator()(std::string_view key) {
    out << (first ? "" : ", ");
    first = false;
    String(out, key);
    return out << ": ";
  }
};

void ControlJson(json::Out& out, const Control& c) {
  Fields field{out};
  out << "    {";
  String(field("name"), c.name);
  String(field("kind"), KindName(c.kind));
  String(field("className"), c.className);
  String(field("parent"), c.parent);
  RectJson(field("inParent"), c.inParent);
  RectJson(field("client"), c.inClient);
  String(field("caption"), c.caption);
  Strings(field("items"), c.items);
  FontJson(field("font"), EffectiveFont(c), c.font.has_value());
  String(field("hint"), c.hint);
  field("tabOrder") << c.tabOrder;
  field("takesFocus") << (c.TakesFocus() ? "true" : "false");
  field("readOnly") << (c.readOnly ? "true" : "false");
  field("maxLength") << c.maxLength;
  field("dropDownCount") << c.dropDownCount;
  field("flat") << (c.flat ? "true" : "false");
  String(field("glyph"), GlyphName(c.glyph));
  field("topic") << c.topic;
  // The nested object is opened by hand and has its own Fields, so its first key gets no comma.
  // `field` has already written keys, so "onClick" after the closing brace gets one.
  out << ", \"accessible\": {";
  Fields a11y{out};
  String(a11y("name"), c.accessibleName);
  String(a11y("role"), RoleName(c.role));
  Strings(a11y("labelledBy"), c.labelledBy);
  Strings(a11y("describedBy"), c.describedBy);
  String(a11y("description"), c.accessibleDescription);
  out << '}';
  String(field("onClick"), HandlerName(c.onClick));
  const Control* group = Group(c);
  String(field("group"), group != nullptr ? group->name : std::string_view());
  out << '}';
}

// The glyph must have a picture, because the result of Picture is dereferenced at once. The caller
// passes the entries of kGlyphs.
void GlyphJson(json::Out& out, Glyph glyph) {
  const GlyphPicture& picture = *Picture(glyph);
  out << "    ";
  String(out, GlyphName(glyph));
  out << ": {\"width\": " << kGlyphWidth << ", \"height\": " << kGlyphHeight
      << ", \"imageWidth\": " << kGlyphImageWidth
      << ", \"transparent\": " << picture.TransparentIndex() << ", \"palette\": [";
  // `colours` tells how many palette entries count; entries past it are not written.
  for (int i = 0; i < picture.colours; ++i) {
    if (i > 0) out << ", ";
    ColourJson(out, picture.palette[static_cast<std::size_t>(i)]);
  }
  out << "], \"rows\": ";
  Strings(out, picture.rows);
  out << '}';
}

}  // namespace

void WriteDescription(std::string& text) {
  json::Out out(text);
  out << "{\n  \"window\": {";
  Fields window{out};
  String(window("name"), kWindow.name);
  String(window("className"), kWindow.className);
  String(window("caption"), kWindow.caption);
  RectJson(window("outer"), kWindow.outer);
  window("scrollRange") << "{\"width\": " << kWindow.scrollWidth
                        << ", \"height\": " << kWindow.scrollHeight << '}';
  // The window's font is reported as its own, while a control's depends on whether it has one set.
  FontJson(window("font"), kWindow.font, true);
  window("pixelsPerInch") << kPixelsPerInch;
  window("hintPause") << kWindow.hintPause;
  ColourJson(window("hintColour"), kWindow.hintColour);
  window("showHint") << (kWindow.showHintAsLoaded ? "true" : "false");
  String(window("onCreate"), HandlerName(kWindow.onCreate));
  // The platform's hint pause and colour, beside the window's values above, which
  // Form1Logic::StartUp hands to the view.
  out << "},\n  \"application\": {\"hintPause\": " << kPlatformHintPause << ", \"hintColour\": ";
  ColourJson(out, kPlatformHintColour);
  out << "},\n  \"memo\": ";
  String(out, kMemo);
  out << ",\n  \"endedText\": ";
  String(out, kEndedText);
  out << ",\n  \"menu\": [\n";
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    const MenuItem& item = kMenu[i];
    // A new Fields for each item, so that its first key opens the object without a comma.
    Fields field{out};
    out << "    {";
    String(field("name"), item.name);
    String(field("className"), item.className);
    String(field("parent"), item.parent);
    String(field("caption"), item.caption);
    field("checkable") << (item.checkable ? "true" : "false");
    field("checked") << (item.checked ? "true" : "false");
    out << ", \"accessible\": {\"name\": ";
    String(out, item.caption);
    out << ", \"role\": ";
    String(out, RoleName(item.role));
    out << '}';
    String(field("onClick"), HandlerName(item.onClick));
    // JSON allows no comma after the last element. Comparing i + 1 with the size avoids a
    // subtraction from an unsigned size.
    out << '}' << (i + 1 < kMenu.size() ? ",\n" : "\n");
  }
  out << "  ],\n  \"controls\": [\n";
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    ControlJson(out, kControls[i]);
    out << (i + 1 < kControls.size() ? ",\n" : "\n");
  }
  out << "  ],\n  \"narrow\": {\"scrollRange\": {\"width\": " << kNarrowScrollRange.width
      << ", \"height\": " << kNarrowScrollRange.height << "}, \"controls\": [\n";
  // Goes through kControls in the same order as above, so the entries of both arrays match by
  // index.
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    out << "    {\"name\": ";
    String(out, kControls[i].name);
    // A control for which NarrowRect has no place still gets the key, with a default Rect.
    RectJson(out << ", \"inParent\": ", NarrowRect(kControls[i].name).value_or(Rect{}));
    RectJson(out << ", \"client\": ", NarrowInClient(kControls[i]));
    out << (i + 1 < kControls.size() ? "},\n" : "}\n");
  }
  out << "  ]},\n  \"tabSequence\": ";
  Strings(out, kTabSequence);
  out << ",\n  \"outputs\": ";
  Strings(out, kOutputs);
  out << ",\n  \"fieldKeys\": {\"listSteps\": [";
  for (const ListStep step : kListSteps) {
    // Finding the first element by value works because the steps in kListSteps all differ; a
    // second entry equal to the first would lose its comma.
    out << (step == kListSteps[0] ? "" : ", ");
    String(out, ListStepName(step));
  }
  out << "], \"pasteEndsAt\": ";
  // The text holds a carriage return and a line feed, which may not stand raw in a JSON string, so
  // it goes through String.
  String(out, kLineBreaks);
  out << ", \"enterRepeats\": " << (kEnterRepeats ? "true" : "false") << '}';
  out << ",\n  \"glyphs\": {\n";
  for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
    GlyphJson(out, kGlyphs[i]);
    out << (i + 1 < kGlyphs.size() ? ",\n" : "\n");
  }
  out << "  },\n  \"topics\": [\n";
  // Topics carry no number in the document; their place in the array is the number.
  for (std::size_t i = 0; i < TopicTable.size(); ++i) {
    out << "    ";
    Strings(out, TopicTable[i]);
    out << (i + 1 < TopicTable.size() ? ",\n" : "\n");
  }
  out << "  ],\n  \"inputs\": ";
  // The vector returned here is a temporary that lives until the end of the statement, long enough
  // for the span made from it.
  Strings(out, Form1Logic::TextsRead());
  out << ",\n  \"operations\": ";
  Strings(out, kOpNames);
  out << "\n}\n";
}

}  // namespace lumivex::form
