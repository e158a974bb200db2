// Applying an interpreted note to a tooth's preference: messages, written fields, the modified and
// the design-note-valid flags.
#include "design/notes/DesignNoteChecks.h"
#include "data/records/Preference.h"
#include "services/Conversions.h"

#include <gtest/gtest.h>

#include <functional>

namespace KTV::test
{
namespace
{

// Builds a note record from the defaults. designContent is set before fill runs, so a row can
// still switch it off, as "no design content" does; the other rows list just the fields they need.
DesignNoteInfo designNote(const std::function<void(DesignNoteInfo&)>& fill)
{
    DesignNoteInfo info;
    info.designContent = true;
    fill(info);
    return info;
}

// Record of type 2, a margin height. NOVAL in buccal means the facial side has no value of its own
// and follows the all-around value: (1, 4, 0.5) would put 0.5 on four faces, while (1, 4, 0.5,
// 1.0) puts 1.0 on the facial side and 0.5 on the other three.
MarginInfo marginHeight(int reference, int position, double all, double buccal = NOVAL)
{
    MarginInfo m;
    m._type = 2;
    m._reference = reference;
    m._position = position;
    m._all = all;
    m._buccal = buccal;
    return m;
}

// Record of type 3, a tissue statement. Pass NOVAL as push to get a record that carries a shape
// code but no pressure.
MarginInfo tissue(double push, int option = 5, int eps = 0)
{
    MarginInfo m;
    m._type = 3;
    m._push = push;
    m._option = option;
    m._eps = eps;
    return m;
}

// The fields the checks write, from a preference.
struct Written
{
    bool valid;
    bool modified;
    double clearance;
    int heightOption;
    int widthOption;
    double facial, lingual, mesial, distal;
    double push;
    int shape;
};

Written writtenOf(const Preference& p)
{
    return {p.getNotesAccepted(),     p.isModified(),     p.getOcclusalClearance(), p.getMarginHeightOption(),
            p.getMarginWidthOption(), p.getFacialDepth(), p.getLingualDepth(),      p.getMesialDepth(),
            p.getDistalDepth(),       p.getTissuePush(),  p.getEmergenceShape()};
}

// Unchanged preference: valid, not modified, every written field at its start value.
const Written untouched{true, false, 0.0, 1, 3, 0.2, 0.2, 0.2, 0.2, 0.0, 1};

// Uses EXPECT rather than ASSERT so that one run reports every differing field, with the row name
// on each. The doubles are compared exactly, so a value must arrive in the preference without
// rounding.
void expectWritten(const Written& actual, const Written& expected, const std::string& name)
{
    EXPECT_EQ(actual.valid, expected.valid) << name;
    EXPECT_EQ(actual.modified, expected.modified) << name;
    EXPECT_EQ(actual.clearance, expected.clearance) << name;
    EXPECT_EQ(actual.heightOption, expected.heightOption) << name;
    EXPECT_EQ(actual.widthOption, expected.widthOption) << name;
    EXPECT_EQ(actual.facial, expected.facial) << name;
    EXPECT_EQ(actual.lingual, expected.lingual) << name;
    EXPECT_EQ(actual.mesial, expected.mesial) << name;
    EXPECT_EQ(actual.distal, expected.distal) << name;
    EXPECT_EQ(actual.push, expected.push) << name;
    EXPECT_EQ(actual.shape, expected.shape) << name;
}

Preference startPreference()
{
    Preference p;
    p.setMarginHeightOption(1);
    p.setMarginWidthOption(3);
    p.setFacialDepth(0.2);
    p.setLingualDepth(0.2);
    p.setMesialDepth(0.2);
    p.setDistalDepth(0.2);
    p.setEmergenceShape(1);
    // Cleared last, so that the flag starts at false whatever the setters above did to it. After
    // this, a true flag can be put down to the call under test.
    p.setModified(false);
    return p;
}

// Takes the record by value, so change works on a copy and the shared constants untouched and
// invalid keep their values for the next row.
Written with(Written w, const std::function<void(Written&)>& change)
{
    change(w);
    return w;
}

TEST(DesignNoteChecks, NoteRecordsApplyToTheToothPreference)
{
    struct Case
    {
        const char* name;
        DesignNoteInfo info;
        int tooth;
        std::string messages;
        Written written;
    };
    // Expected result of a plain refusal: the note is no longer accepted, no value field has
    // moved, yet the preference counts as modified because the accepted flag itself changed.
    const Written invalid = with(untouched,
                                 [](Written& w)
                                 {
                                     w.valid = false;
                                     w.modified = true;
                                 });
    const std::vector<Case> cases = {
        {"no design content",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The content check comes before the others. The false readSafe and the foreign
                 // tooth number 9 would each give a message further on, but here the text is empty
                 // and the preference stays as it was.
                 i.designContent = false;
                 i.readSafe = false;
                 i.toothNumber = 9;
             }),
         8, "", untouched},
        {"wrong tooth",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A foreign tooth number ends the work. The clearance 1.0 is a value that the
                 // next row accepts, yet it must not reach tooth 8, so the expected clearance
                 // remains 0.0.
                 i.toothNumber = 9;
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 1.0;
             }),
         8, " [Wrong tooth number: 9] ", invalid},
        {"named tooth",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Same clearance as the row before, now with the matching number. Rows that leave
                 // toothNumber at its default are applied to tooth 8 as well, so an unnamed tooth
                 // is no mismatch.
                 i.toothNumber = 8;
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 1.0;
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.clearance = 1.0;
              })},
        {"not read-safe still writes",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Unlike a wrong tooth, this refusal does not stop the work: the message is
                 // added, the preference becomes invalid and the clearance 1.0 is still written.
                 i.readSafe = false;
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 1.0;
             }),
         8, " [Not read-safe] ", with(invalid, [](Written& w) { w.clearance = 1.0; })},
        {"clearance 0.5",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Below the accepted range, so the value is reported and not stored. The value
                 // 1.0 passes in the rows above, which places the lower limit somewhere between
                 // 0.5 and 1.0.
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 0.5;
             }),
         8, " [OccClearanceVal out of range: 0.5] ", invalid},
        {"clearance 3",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The upper limit is tight: 3.0 is refused here, while the last row stores 2.9.
                 // The message prints the number without a decimal part, as 3.
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 3.0;
             }),
         8, " [OccClearanceVal out of range: 3] ", invalid},
        {"unsupported height",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The reference and position are judged as a pair. Position 3 is accepted with
                 // reference 2 further down, but 1/3 has no height option and leaves the option
                 // and depths alone.
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(1, 3, 1.0);
             }),
         8, " [unsupported option combination (reference/position): 1/3] ", invalid},
        {"height below tissue",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The pair 1/4 selects height option 0. The buccal value 1.0 takes precedence on
                 // the facial side, and the all-around 0.5 fills lingual, mesial and distal.
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(1, 4, 0.5, 1.0);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.heightOption = 0;
                  w.facial = 1.0;
                  w.lingual = w.mesial = w.distal = 0.5;
              })},
        {"height below neighbour",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The pair 3/4 belongs to height option 1, which is also the start value. The
                 // four depths, going from 0.2 to 0.5, are therefore what tells this result from
                 // an untouched preference.
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(3, 4, 0.5);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.facial = w.lingual = w.mesial = w.distal = 0.5;
              })},
        {"close to implant as possible",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // DEFAULTVAL stands for a statement without a measure. The height option changes
                 // to 3 and the depths keep their 0.2, so the marker must not be stored as if it
                 // were a depth.
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(2, 2, DEFAULTVAL);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.heightOption = 3;
              })},
        {"above implant",
         designNote(
             [](DesignNoteInfo& i)
             {
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(2, 3, 1.0);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.heightOption = 2;
                  w.facial = w.lingual = w.mesial = w.distal = 1.0;
              })},
        {"no data",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Type, reference and position are set, but without any depth value the record
                 // counts as empty and is refused before the height option is touched.
                 i.hasMarginInfo = true;
                 i.marginInfo = marginHeight(1, 4, NOVAL);
             }),
         8, " [minfo does not have any data] ", invalid},
        {"pressure 0.05",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A pressure this small is ignored without a refusal: no message, no stored push,
                 // and the modified flag stays false.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(0.05);
             }),
         8, "", untouched},
        {"pressure 2",
         designNote(
             [](DesignNoteInfo& i)
             {
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(2.0);
             }),
         8, " [too large tissue pressure: 2] ", invalid},
        {"negative pressure",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A negative pressure is refused without any text. A caller that looks at the
                 // message alone would miss it; the accepted flag is what shows it.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(-1.0);
             }),
         8, "", invalid},
        {"shape without pressure",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A tissue record with shape code 4 but no pressure is refused. The message is
                 // the text of the failed condition, so renaming the record's field there means
                 // changing this string too.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(NOVAL, 5, 4);
             }),
         8, " [minfo._push == NOVAL || minfo._push == DEFAULTVAL] ", invalid},
        {"support pressure",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A pressure of 0.3 goes with width option 2. The record's own option names the
                 // same one, so there is no conflict and both push and width are written.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(0.3, 2);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.push = 0.3;
                  w.widthOption = 2;
              })},
        {"contour pressure",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // A pressure of 1.0 goes with width option 1. The 5 in the record is no conflict
                 // here, whereas the next row's explicit 1 against a pressure of 0.3 is.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(1.0, 5);
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.push = 1.0;
                  w.widthOption = 1;
              })},
        {"option conflict",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // The push is stored before the options are compared, so 0.3 remains in the
                 // preference even though the note is refused. The width option keeps its start
                 // value 3.
                 i.hasMarginInfo = true;
                 i.marginInfo = tissue(0.3, 1);
             }),
         8, " [option conflict for Margin Width: " + toString(0.3) + "] ",
         with(invalid, [](Written& w) { w.push = 0.3; })},
        {"concave",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Note codes and stored shapes are numbered differently: code 4 becomes shape 0.
                 i.hasEps = true;
                 i.epsShape = 4;
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.shape = 0;
              })},
        {"off is straight",
         designNote(
             [](DesignNoteInfo& i)
             {
                 i.hasEps = true;
                 i.epsShape = 2;
             }),
         8, "",
         with(untouched,
              [](Written& w)
              {
                  w.modified = true;
                  w.shape = 2;
              })},
        {"convex unchanged",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Code 5 maps to shape 1, which the preference already holds. Writing an equal
                 // value must not raise the modified flag.
                 i.hasEps = true;
                 i.epsShape = 5;
             }),
         8, "", untouched},
        {"option 5", designNote([](DesignNoteInfo& i) { i.option5 = true; }), 8, "",
         with(untouched,
              [](Written& w)
              {
                  // Option 5 in a note is stored as width option 4, not as the number the note
                  // uses.
                  w.modified = true;
                  w.widthOption = 4;
              })},
        {"several refusals",
         designNote(
             [](DesignNoteInfo& i)
             {
                 // Messages add up in the order of the checks. Each brings its own leading and
                 // trailing space, which gives the two spaces in the middle. Neither refusal keeps
                 // the clearance 2.9 from being written.
                 i.readSafe = false;
                 i.hasEps = true;
                 i.epsShape = 7;
                 i.hasOccClearance = true;
                 i.OccClearanceVal = 2.9;
             }),
         8, " [Not read-safe]  [unsupported EPS shape: 7] ",
         with(invalid, [](Written& w) { w.clearance = 2.9; })},
    };
    for (const Case& c : cases)
    {
        // A new preference for each row, because the accepted flag and the written values would
        // otherwise carry over into the next one.
        Preference preference = startPreference();
        EXPECT_EQ(applyDesignNote(c.info, preference, c.tooth), c.messages) << c.name;
        expectWritten(writtenOf(preference), c.written, c.name);
    }
}

TEST(DesignNoteChecks, ShapeCodesAndAnAlreadyInvalidPreference)
{
    Preference preference = startPreference();
    EXPECT_EQ(applyEpsShape(preference, 0), " [unsupported EPS shape: 0] ");
    EXPECT_FALSE(preference.getNotesAccepted());
    // Clears the flag that the first refusal raised. The preference is already invalid, so a
    // second refusal changes nothing and must leave modified at false, though it still returns its
    // message.
    preference.setModified(false);
    EXPECT_EQ(applyEpsShape(preference, 6), " [unsupported EPS shape: 6] ");
    EXPECT_FALSE(preference.isModified()) << "an invalid preference stays as it is";
    // Note code to stored shape. Five codes share three shapes: 1 and 4 give 0, 2 and 3 give 2, 5
    // gives 1. The codes 0 and 6 on either side are the refused ones above.
    const std::pair<int, int> shapes[] = {{1, 0}, {2, 2}, {3, 2}, {4, 0}, {5, 1}};
    for (const auto& [code, shape] : shapes)
    {
        Preference p = startPreference();
        EXPECT_EQ(applyEpsShape(p, code), "");
        EXPECT_EQ(p.getEmergenceShape(), shape) << code;
        EXPECT_TRUE(p.getNotesAccepted());
    }
}

} // namespace
} // namespace KTV::test
