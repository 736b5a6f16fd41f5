// The behaviour every face shares, each rule once, by table: the key table and the page's key
// translation, the entry rules, the commands on a form (presets, modes, computes, errors) and the
// error box's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/entry.h"
#include "calculator/error_box.h"
#include "calculator/form.h"
#include "calculator/help_keys.h"
#include "calculator/keys.h"
#include "dralvo/number_text.h"

namespace dralvo::calculator {
namespace {

// Keys are numbered as in a browser's keyCode: digits from 48 in the top row and from 96 on the
// numeric pad, F1 to F12 from 112. A command's number is the distance from the start of its range:
// 105 - 96 gives digit 9, 121 - 112 gives preset 9, and 123 - 122 gives mode 1.
TEST(Keys, TableNamesEveryKeyOfTheKeypad) {
  // An empty Command means that the key does nothing here and is left to whoever handles it next.
  const struct {
    int key;
    bool alt;
    Command command;
  } cases[] = {
      {8, false, {Action::RemoveLast, 0}},
      {13, false, {Action::Compute, 0}},
      {27, false, {Action::Clear, 0}},
      {48, false, {Action::Digit, 0}},
      {57, false, {Action::Digit, 9}},
      {96, false, {Action::Digit, 0}},
      {105, false, {Action::Digit, 9}},
      {110, false, {Action::Decimal, 0}},
      {188, false, {Action::Decimal, 0}},
      {190, false, {Action::Decimal, 0}},
      {112, false, {Action::Preset, 0}},
      {121, false, {Action::Preset, 9}},
      {122, false, {Action::Mode, 0}},
      {123, false, {Action::Mode, 1}},
      {186, false, {}},
      {0, false, {}},
      {112, true, {}},  // Alt+F1: no key acts while Alt is held
      {49, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CommandOfKey(c.key, c.alt), c.command);
  }
  // All of F1 to F12 are window keys, F4 (115) included, and F13 (124) is just past the end. The
  // keys are joined in one expectation, so a failure does not say which of them broke.
  EXPECT_TRUE(IsWindowKey(112, false) && IsWindowKey(115, false) && IsWindowKey(123, false));
  EXPECT_FALSE(IsWindowKey(13, false) || IsWindowKey(124, false) || IsWindowKey(49, false));
  EXPECT_FALSE(IsWindowKey(115, true));  // Alt+F4 goes on to the control and the window manager
}

// The code names the key's place and the key its character. Place wins for the top digits, so
// "Digit8" with "*" is still 56. On the numeric pad the character decides whether NumLock is on:
// "Numpad1" gives 97 with "1" but 0 with "End". Without a code only the character is left to go
// by.
TEST(Keys, PageKeysGoByTheirPlaceAndOnScreenKeysByTheirCharacter) {
  const struct {
    const char* code;
    const char* key;
    int expected;
  } cases[] = {
      {"Digit8", "*", 56},
      {"Digit1", "&", 49},  // Shift+8; the 1 key of AZERTY
      {"Numpad1", "1", 97},
      {"Numpad1", "End", 0},
      {"NumpadDecimal", ",", 110},
      {"NumpadDecimal", "Delete", 46},  // without NumLock: Delete, which the table leaves alone
      {"Comma", ",", 188},
      {"Period", ".", 190},
      {"Comma", ";", 188},
      {"KeyA", "a", 0},
      {"F1", "F1", 112},
      {"F12", "F12", 123},
      {"F13", "F13", 0},
      {"Enter", "Enter", 13},
      {"NumpadEnter", "Enter", 13},
      {"Backspace", "Backspace", 8},
      {"Escape", "Escape", 27},
      {"", "7", 55},  // on-screen keyboards send no code
      {"", ",", 188},
      {"", "Home", 0},
      {"Space", " ", 0},
      {"Tab", "Tab", 9},
      {"Delete", "Delete", 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.key);
    EXPECT_EQ(KeyOfDomEvent(c.code, c.key), c.expected);
  }
  // A command needs exactly one known character: two digits or a malformed byte give the empty
  // command.
  EXPECT_EQ(CommandOfCharacter("7"), (Command{Action::Digit, 7}));
  EXPECT_EQ(CommandOfCharacter(","), (Command{Action::Decimal, 0}));
  EXPECT_EQ(CommandOfCharacter("77"), Command{});
  EXPECT_EQ(CommandOfCharacter("\xff"), Command{});
  EXPECT_EQ(ListKeyOfDomKey("PageDown"), ListKey::PageDown);
  EXPECT_EQ(ListKeyOfDomKey(" "), ListKey::Space);
  EXPECT_EQ(ListKeyOfDomKey("Tab"), ListKey::Other);
  // A character alone cannot tell the two sets of digit keys apart; '0' is given the top row's 48,
  // not the pad's 96.
  EXPECT_EQ(KeyOfCharacter(U'0'), 48);
  EXPECT_EQ(KeyOfCharacter(U','), 188);
  EXPECT_EQ(KeyOfCharacter(U'x'), 0);

  // The three flags are Ctrl, Alt and Meta. Ctrl with Alt counts as AltGr, which types characters,
  // while Ctrl or Meta alone makes a shortcut. "ż" is two bytes but one character, and a longer
  // name such as "Enter" is no character.
  EXPECT_TRUE(DomKeyTypesCharacter("a", false, false, false));
  EXPECT_TRUE(DomKeyTypesCharacter("ż", false, false, false));
  EXPECT_TRUE(DomKeyTypesCharacter("@", true, true, false));  // AltGr
  EXPECT_FALSE(DomKeyTypesCharacter("v", true, false, false));
  EXPECT_FALSE(DomKeyTypesCharacter("v", false, false, true));
  EXPECT_FALSE(DomKeyTypesCharacter("Enter", false, false, false));
}

// The typed text decides: a key that yields none, such as F1 or an arrow, leaves the help open.
// Tab, Delete and anything with Alt are excepted even though they may bring text. Control
// characters count as text, which is why Ctrl+C closes the help.
TEST(Keys, HelpClosesOnEveryTypedKeyButTabDeleteAndAlt) {
  const struct {
    int key;
    const char* typed;
    bool alt;
    bool closes;
  } cases[] = {
      {kNone, "a", false, true},
      {kNone, "ż", false, true},
      {kNone, " ", false, true},
      {kNone, "\x01", false, true},  // Ctrl+A
      {kNone, "\x03", false, true},  // Ctrl+C
      {kNone, "\x16", false, true},  // Ctrl+V
      {kEnter, "\r", false, true},
      {kEscape, "\x1b", false, true},
      {kBackspace, "\b", false, true},
      {kDigit0 + 7, "7", false, true},
      {kTab, "\t", false, false},
      {kTab, "", false, false},  // Shift+Tab, which some platforms give no text
      {kDelete, "\x7f", false, false},
      {kNone, "a", true, false},
      {kEnter, "\r", true, false},
      {kF1, "", false, false},
      {kNone, "", false, false},  // arrows, lone modifiers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " \"" << c.typed << "\" alt " << c.alt);
    EXPECT_EQ(KeyClosesHelp(c.key, c.typed, c.alt), c.closes);
  }
}

// With Ctrl a letter becomes the control character of its place in the alphabet, in either case:
// "v" is the 22nd letter and gives 0x16. A digit stays as it is, and Meta takes the text away.
TEST(Keys, PageKeyTypesWhatTheDesktopsKeyTypesAndIsReadAtOnce) {
  const struct {
    const char* key;
    bool ctrl;
    bool meta;
    const char* typed;
  } texts[] = {
      {"a", false, false, "a"},         {"ł", false, false, "ł"},
      {"a", true, false, "\x01"},       {"A", true, false, "\x01"},
      {"v", true, false, "\x16"},       {"[", true, false, "\x1b"},
      {"1", true, false, "1"},          {"Enter", false, false, "\r"},
      {"Tab", false, false, "\t"},      {"Escape", false, false, "\x1b"},
      {"Backspace", true, false, "\b"}, {"Delete", false, false, "\x7f"},
      {"ArrowUp", false, false, ""},    {"F1", false, false, ""},
      {"Control", true, false, ""},     {"a", false, true, ""},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(DomKeyText(c.key, c.ctrl, c.meta), c.typed);
  }

  // After the command, the three flags tell in turn whether the key is a window key, types a
  // character and closes the help. Ctrl+A shows why the last two are separate: it types no
  // character, yet its text "\x01" closes the help. AltGr with "ł" is the reverse.
  const struct {
    const char* code;
    const char* key;
    bool ctrl;
    bool alt;
    DomKey expected;
  } keys[] = {
      {"Digit5", "5", false, false, {{Action::Digit, 5}, false, true, true}},
      {"KeyA", "a", true, false, {{}, false, false, true}},  // Ctrl+A: a shortcut, closes the help
      {"KeyV", "v", true, false, {{}, false, false, true}},
      {"KeyL", "ł", true, true, {{}, false, true, false}},  // AltGr: types, but Alt is held
      {"KeyA", "a", false, true, {{}, false, true, false}},
      {"Enter", "Enter", false, false, {{Action::Compute, 0}, false, false, true}},
      {"F4", "F4", false, false, {{Action::Preset, 3}, true, false, false}},
      {"F4", "F4", false, true, {{}, false, false, false}},
      {"Tab", "Tab", false, false, {{}, false, false, false}},
      {"Delete", "Delete", false, false, {{}, false, false, false}},
      {"ArrowDown", "ArrowDown", false, false, {{}, false, false, false}},
  };
  for (const auto& c : keys) {
    SCOPED_TRACE(std::string(c.code) + " " + c.key);
    EXPECT_EQ(ReadDomKey(c.code, c.key, c.ctrl, c.alt, false), c.expected);
  }
}

// The list has 14 rows, 0 to 13, and -1 means none chosen. Down from -1 enters at row 0, Up from 0
// stays there instead of clearing the choice, and Down from 13 does not wrap round. The page keys
// move by one row like the arrows, and Home and End do not move at all.
TEST(Keys, UnitListMovesOneRowAndTheSelectorIgnoresArrows) {
  const struct {
    int row;
    ListKey key;
    int expected;
  } cases[] = {
      {-1, ListKey::Down, 0},  {-1, ListKey::Up, -1},     {0, ListKey::Up, 0},
      {3, ListKey::PageUp, 2}, {3, ListKey::PageDown, 4}, {13, ListKey::Down, 13},
      {5, ListKey::Home, 5},   {5, ListKey::End, 5},      {5, ListKey::Space, 5},
      {5, ListKey::Left, 5},   {5, ListKey::Right, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(RowAfterListKey(c.row, 14, c.key), c.expected);
  }
  // Space and unlisted keys must get through, or the selector could not be worked from the
  // keyboard.
  EXPECT_TRUE(SelectorIgnoresKey(ListKey::Left) && SelectorIgnoresKey(ListKey::Down));
  EXPECT_FALSE(SelectorIgnoresKey(ListKey::Space) || SelectorIgnoresKey(ListKey::Other));
}

// The entry is UTF-8 and RemoveLast takes off a whole character: two bytes for "ż", four for the
// mathematical digit, but one for a stray byte, so "7\x80\x80" keeps its first 0x80. A zero is
// refused just at the very start; after a separator it is accepted. Compute leaves the text alone,
// as clearing it is up to Apply.
TEST(Entry, KeypadRules) {
  const Command zero{Action::Digit, 0};
  const Command decimal{Action::Decimal, 0};
  const Command removeLast{Action::RemoveLast, 0};
  const struct {
    const char* entry;
    Command command;
    char separator;
    const char* expected;
  } cases[] = {
      {"", zero, ',', ""},  // a number never starts with a zero
      {"5", zero, ',', "50"},
      {",", zero, ',', ",0"},
      {"", {Action::Digit, 7}, ',', "7"},
      {"", decimal, ',', ","},
      {"1,2", decimal, ',', "1,2"},
      {"1,2", decimal, '.', "1,2."},  // only the separator in force counts
      {"12", removeLast, ',', "1"},
      {"", removeLast, ',', ""},
      {"7\xf0\x9d\x9f\x8f", removeLast, ',', "7"},  // one character of two UTF-16 units
      {"7\xc5\xbc", removeLast, ',', "7"},
      {"7\x80\x80", removeLast, ',', "7\x80"},  // a malformed byte is a character of its own
      {"12,5", {Action::Clear, 0}, ',', ""},
      {"12", {Action::Compute, 0}, ',', "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(EntryAfter(c.entry, c.command, c.separator), c.expected);
  }
}

// The limit is tried from both sides: one short of it a digit still fits, while at it a digit or
// separator returns the entry unchanged.
TEST(Entry, KeysStopAtTheLongestEntry) {
  const std::string almost(kLongestEntry - 1, '1');
  EXPECT_EQ(EntryAfter(almost, {Action::Digit, 2}, ','), almost + "2");
  const std::string full(kLongestEntry, '1');
  EXPECT_EQ(EntryAfter(full, {Action::Digit, 2}, ','), full);
  EXPECT_EQ(EntryAfter(full, {Action::Decimal, 0}, ','), full);
  // Lengths count UTF-16 units: 4,999 characters of two units and one more unit are 9,999.
  std::string wide;
  // Every character added here is four bytes in UTF-8 and two units in UTF-16. The text measured
  // below is therefore 4999 * 4 + 1 = 19,997 bytes long, but 4999 * 2 + 1 = 9,999 units.
  for (int i = 0; i < 4999; ++i) wide += "\xf0\x9d\x9f\x8f";
  EXPECT_EQ(Utf16Length(wide + "1"), 9999u);
  EXPECT_TRUE(EntryFits(kLongestEntry));
  EXPECT_FALSE(EntryFits(kLongestEntry + 1));
  // The thousands are set apart by a no-break space, so an ordinary space in the message would
  // fail here.
  EXPECT_EQ(RefusedPasteMessage(), "Nie wklejono tekstu: pole mieści najwyżej 10\u00a0000 znaków");
  // The separator is named by its character, and one that is neither comma nor point gets the
  // general name.
  EXPECT_EQ(SeparatorName(','), "Przecinek");
  EXPECT_EQ(SeparatorName('.'), "Kropka");
  EXPECT_EQ(SeparatorName(';'), "Separator dziesiętny");
}

// A form as the window shows it at start: pressure, no row chosen.
Form StartForm(std::string entry = {}) {
  // The fields are the entry, the mode, then row and shown text of the source and of the target.
  // Row -1 goes with the prompt as the shown text.
  return Form{std::move(entry), 0, -1, std::string(kSourcePrompt), -1, std::string(kTargetPrompt)};
}

// Together the rows fix the order of the checks in a compute: first that there is a value, then
// that it can be read, then the units. With neither value nor units the form asks for the value,
// and an unreadable "x" is refused even where the quantity has no units.
TEST(Apply, CommandsOnAForm) {
  // The separator is given twice: here for reading and writing numbers, and to Apply for the
  // keypad. Both have to be the comma, or results such as "0,75" and the refusal of "1.2" would
  // not come out as expected.
  SetDecimalSeparator(",");
  // Preset 8 is the F9 key (112 + 8 = 120): l/min to m3/h. 12,5 l/min times 60 minutes, divided by
  // 1000 litres, is 0,75 m3/h. The entry is empty because a successful compute clears it.
  const Form flowF9{"", 1, 1, "l/min [l/min]", 4, "m3/godz [m3/godz]"};
  // A preset makes its choice before it computes, so a refused "1.2" still leaves the new units
  // chosen and the lists refilled. Prompts and errors keep the entry for correction. The focus
  // goes to the entry in one case, when a preset both changes the mode and computes. 1e400 is
  // refused because a double ends near 1.8e308.
  const struct {
    const char* name;
    Form form;
    Command command;
    Form expected;
    bool refilled;
    const char* line;   // nullptr: no line shown
    const char* error;  // nullptr: no error
    bool focusEntry;
  } cases[] = {
      {"digit",
       StartForm("1"),
       {Action::Digit, 2},
       StartForm("12"),
       false,
       nullptr,
       nullptr,
       false},
      {"compute without units",
       StartForm("12"),
       {Action::Compute, 0},
       StartForm("12"),
       false,
       "Wybierz jednostkę początkową",
       nullptr,
       false},
      {"compute without a value",
       StartForm(),
       {Action::Compute, 0},
       StartForm(),
       false,
       "Wprowadź wartość",
       nullptr,
       false},
      {"preset of the other mode refills, chooses and computes",
       StartForm("12,5"),
       {Action::Preset, 8},
       flowF9,
       true,
       "12,5 [l/min] = 0,75 [m3/h]",
       nullptr,
       true},
      {"preset of the same mode keeps the lists",
       Form{"1", 0, 3, "x", 3, "x"},
       {Action::Preset, 0},
       Form{"", 0, 0, "atm [atm]", 1, "bar [bar]"},
       false,
       "1 [atm] = 1,01325 [bar]",
       nullptr,
       false},
      {"preset with no value prompts",
       StartForm(),
       {Action::Preset, 1},
       Form{"", 0, 1, "bar [bar]", 0, "atm [atm]"},
       false,
       "Wprowadź wartość",
       nullptr,
       false},
      {"a refused entry keeps the preset's choice",
       StartForm("1.2"),
       {Action::Preset, 8},
       Form{"1.2", 1, 1, "l/min [l/min]", 4, "m3/godz [m3/godz]"},
       true,
       nullptr,
       "'1.2' is not a valid floating point value.",
       false},
      {"mode of the other quantity",
       Form{"7", 0, 2, "a", 3, "b"},
       {Action::Mode, 1},
       Form{"7", 1, -1, "przelicz z", -1, "przelicz na"},
       true,
       nullptr,
       nullptr,
       false},
      {"mode already chosen",
       Form{"7", 0, 2, "a", 3, "b"},
       {Action::Mode, 0},
       Form{"7", 0, 2, "a", 3, "b"},
       false,
       nullptr,
       nullptr,
       false},
      {"an unknown quantity reads the entry, then has no units",
       Form{"5", 7, 0, "a", 1, "b"},
       {Action::Compute, 0},
       Form{"5", 7, 0, "a", 1, "b"},
       false,
       "Wybierz jednostkę początkową",
       nullptr,
       false},
      {"an unknown quantity still refuses an unreadable entry",
       Form{"x", 7, 0, "a", 1, "b"},
       {Action::Compute, 0},
       Form{"x", 7, 0, "a", 1, "b"},
       false,
       nullptr,
       "'x' is not a valid floating point value.",
       false},
      {"overflow",
       Form{"1e400", 0, 0, "atm [atm]", 1, "bar [bar]"},
       {Action::Compute, 0},
       Form{"1e400", 0, 0, "atm [atm]", 1, "bar [bar]"},
       false,
       nullptr,
       "Floating point overflow.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reaction r = Apply(c.form, c.command, ',');
    EXPECT_EQ(r.form, c.expected);
    EXPECT_EQ(r.refilled, c.refilled);
    // An absent line is replaced by "(none)", so it differs from an empty one and a failure prints
    // legibly. The null pointer is tested first because a std::string must not be built from it.
    EXPECT_EQ(r.outcome ? r.outcome->line : std::string("(none)"),
              c.line ? std::string(c.line) : std::string("(none)"));
    EXPECT_EQ(r.error.value_or("(none)"), c.error ? std::string(c.error) : std::string("(none)"));
    EXPECT_EQ(r.focusEntry, c.focusEntry);
  }
}

// Pressure is mode 0 and flow mode 1; any other mode has an empty list instead of failing.
TEST(Apply, ListsHoldTheModesRows) {
  EXPECT_EQ(ListRows(0).size(), 14u);
  EXPECT_EQ(ListRows(1).size(), 6u);
  EXPECT_TRUE(ListRows(2).empty());
  EXPECT_EQ(ListRows(0)[5], "kilopaskal [kPa]");
  // Rows run from 0 to 13, so 14 is the first one past the end, and asking for it leaves nothing
  // chosen.
  EXPECT_EQ(WithSourceRow(StartForm(), 14).sourceRow, -1);  // no such row
}

// Flow units depend on the reference conditions, so each flow row has a note, and the last one
// differs from the rest. Pressure rows, no choice (-1) and rows past the end give an empty note.
TEST(Apply, FlowRowsNameTheirConditions) {
  const std::string normal = "warunki normalne: 0 °C, 1 atm (101,325 kPa)";
  // The Celsius figure is rounded: (60 - 32) * 5 / 9 = 15,56, shown as 15,6.
  const std::string standard = "warunki standardowe: 60 °F (15,6 °C), 1 atm (14,696 psi)";
  const struct {
    int mode;
    int row;
    std::string note;
  } cases[] = {
      {1, 0, normal}, {1, 1, normal},   {1, 2, normal}, {1, 3, normal},
      {1, 4, normal}, {1, 5, standard}, {1, 6, ""},     {1, -1, ""},
      {0, 0, ""},     {0, 13, ""},      {2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.row);
    EXPECT_EQ(UnitNote(c.mode, c.row), c.note);
  }
}

// The two rows are checked separately: flow with source 6 and target 0 loses the source but keeps
// the target. An unknown mode discards both, since rows mean nothing without their list. The entry
// is not restored and comes back empty.
TEST(Apply, RestoredFormKeepsOnlyAModesOwnRows) {
  const struct {
    int mode, sourceRow, targetRow;
    Form expected;
  } cases[] = {
      {1, 1, 4, Form{"", 1, 1, "l/min [l/min]", 4, "m3/godz [m3/godz]"}},
      {0, 13, 0, Form{"", 0, 13, std::string(ListRows(0)[13]), 0, "atm [atm]"}},
      {1, 6, 0, Form{"", 1, -1, "przelicz z", 0, "l/s [l/s]"}},  // flow has 6 rows
      {1, -1, -1, Form{"", 1, -1, "przelicz z", -1, "przelicz na"}},
      {0, -5, 99, StartForm()},
      {2, 1, 1, StartForm()},  // an unknown mode: the start form, rows and all
      {-1, 0, 1, StartForm()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.sourceRow << " " << c.targetRow);
    EXPECT_EQ(RestoredForm(c.mode, c.sourceRow, c.targetRow), c.expected);
  }
}

// The full stop goes after a letter, including one of several bytes such as "ł", but not after
// existing punctuation, and an empty text stays empty.
TEST(ErrorBox, FullStopAndCut) {
  EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("a,"), "a,");
  EXPECT_EQ(ErrorBoxText(""), "");
  EXPECT_EQ(ErrorBoxText("zł"), "zł.");

  // The message is split at its quotation marks, which stay with the outer parts, so that the
  // quoted entry alone can be shortened. When nothing has to change, the shown and the whole text
  // are equal.
  const ErrorBox plain = ErrorBoxFor("'1,2,3' is not a valid floating point value.");
  EXPECT_FALSE(plain.cut);
  EXPECT_EQ(plain.shown, (QuotedText{"'", "1,2,3", "' is not a valid floating point value."}));
  EXPECT_EQ(plain.shown, plain.whole);

  // A line break would spread the box over several lines, so it is shown as an arrow. That counts
  // as cut although no character is dropped, because the shown text no longer equals the whole.
  const ErrorBox lines = ErrorBoxFor("'1\n2' is not…");
  EXPECT_TRUE(lines.cut);
  EXPECT_EQ(lines.shown.quoted, "1\u21b52");
  EXPECT_EQ(lines.whole.quoted, "1\n2");

  // A quoted text of 401 characters shows its first 400 and "…"; the details keep it whole.
  const std::string long401(401, '7');
  const ErrorBox cut = ErrorBoxFor("'" + long401 + "' is not a valid floating point value.");
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.shown.quoted, std::string(400, '7') + "\u2026");
  EXPECT_EQ(cut.whole.quoted, long401);
  // A character of two UTF-16 units that would straddle the cut stays out whole.
  const std::string straddle = std::string(399, '7') + "\xf0\x9d\x9f\x8f" + "7";
  // The text has 399 + 2 + 1 = 402 units, and a cut at 400 would fall between the two halves of
  // the wide character. It therefore moves back to 399, before the ellipsis is added.
  EXPECT_EQ(ErrorBoxFor("'" + straddle + "'").shown.quoted, std::string(399, '7') + "\u2026");
  // A text of 400 units in all is shown as it is; the box text beyond 400 offers details.
  EXPECT_FALSE(ErrorBoxFor(std::string(400, 'a')).cut);
  // A message without quotation marks is held to the same limit, so an error that quotes no entry
  // can need details too.
  EXPECT_TRUE(ErrorBoxFor(std::string(401, 'a')).cut);
  // Malformed bytes are walked, never a failure.
  EXPECT_EQ(ErrorBoxFor("'\xff\xfe' x").shown.quoted, "\xff\xfe");
}

}  // namespace
}  // namespace dralvo::calculator
