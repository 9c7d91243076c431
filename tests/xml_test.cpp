/*
 * Pins down the XML reader's contract through its public calls: which byte strings parse, what
 * tree comes out, and how deep it may go. The tests hand in-memory strings to xmlNode::Parse and
 * treat a null result as rejection; the last two go through xmlNode::Load on real files. The
 * corpus test also feeds manifests to FileLoader, whose static FileList it empties after each one.
 * Where a test goes on to dereference the root, an ASSERT stops it first if parsing failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fileloader.h"
#include "framework/xml.h"
#include "tests/temp_dir.h"

namespace {

// What the reader must accept and reject. Every file the game reads or writes keeps to this
// syntax, so a case that flips here breaks real data.
TEST(Xml, AcceptsAndRejectsExactlyTheStrictSyntax) {
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"empty file", "", false},
      {"whitespace only", " \t\r\n ", false},
      {"one empty element", "<a/>", true},
      {"blank before />", "<a />", true},
      {"blank before >", "<a ></a>", true},
      {"two attributes", "<a b=\"1\" c=\"2\"/>", true},
      {"attribute right after a value", "<a b=\"1\"c=\"2\"/>", true},
      {"line breaks after a value", "<a b=\"1\"\r\n\t c=\"2\"\n/>", true},
      {"two blanks after the name", "<a  b=\"1\"/>", false},
      {"TAB after the name", "<a\tb=\"1\"/>", false},
      {"CR after the name", "<a\rb=\"1\"/>", false},
      {"LF after the name", "<a\nb=\"1\"/>", false},
      {"two blanks before />", "<a  />", false},
      {"blank before the equals sign", "<a b =\"1\"/>", true},
      {"blank after the equals sign", "<a b= \"1\"/>", false},
      {"single-quoted value", "<a b='1'/>", false},
      {"attribute without a value", "<a b/>", false},
      {"attribute without a quote", "<a b=1/>", false},
      {"unterminated value", "<a b=\"1/>", false},
      {"value at the end of the file", "<a b=\"1\"", false},
      {"value with > and /", "<a b=\"x>/<y=\"/>", true},
      {"close tag of another case", "<a></A>", false},
      {"crossed elements", "<a><b></a></b>", false},
      {"blank inside a close tag", "<a></a >", false},
      {"blank at the start of a close tag", "<a></ a>", false},
      {"close tag cut off", "<a></a", false},
      {"equals sign in character data", "<a>x=y</a>", true},
      {"quoted string in character data", "<a> \"x/y>\" </a>", true},
      {"quote inside a text run", "<a>say \"x/y\"</a>", false},
      {"slash in character data", "<a>x/y</a>", false},
      {"> in character data", "<a>x>y</a>", false},
      {"line breaks in character data", "<a>one\r\ntwo\tthree</a>", true},
      {"XML declaration", "<?xml version=\"1.0\"?>\r\n<a/>", true},
      {"unterminated declaration", "<?xml version=\"1.0\"", false},
      {"standard comment before", "<!-- note --><a/>", false},
      {"standard comment inside", "<a><!-- note --></a>", false},
      {"document type", "<!DOCTYPE a><a/>", false},
      {"hyphen note before", "<- note -><a/>", true},
      {"hyphen note inside", "<a><- note -></a>", true},
      {"root without close tag", "<a><b/>", false},
      {"open root at the end", "<a>", false},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF<a/>", false},
      {"character data before the root", "x<a/>", false},
      {"character data after the root", "<a/>x", false},
      {"stray >", "<a>></a>", false},
      {"stray />", "<a>/></a>", false},
      {"close tag at the top", "</a><a/>", false},
      {"second top-level element valid", "<a/><b c=\"1\"/>", true},
      {"second top-level element broken", "<a/><b c= \"1\"/>", false},
      {"second top-level element open", "<a/><b>", false},
      {"empty name", "<></>", true},
      {"name with = and !", "<a=b!/>", true},
      {"quote in a name", "<a\"b/>", false},
      {"nested", "<r><a x=\"1\"><b/></a><c></c></r>", true},
  };
  // Only null against non-null is compared here; the tests below check the resulting trees. EXPECT
  // lets the loop run on after a mismatch, so one run reports all the cases that flipped, by
  // label.
  for (const auto& c : cases) EXPECT_EQ(xmlNode::Parse(c.bytes) != nullptr, c.accepted) << c.what;
}

TEST(Xml, AttributesKeepDocumentOrderAndExactText) {
  auto a = xmlNode::Parse("<a b=\"1\" c=\"x\r\ny>/\" b=\"2\" d =\"3\"/>");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "a");
  EXPECT_EQ(a->ChildCount(), 0);
  // Both "b" attributes stay in the list, hence four entries and not three. ASSERT guards the
  // indexing that follows.
  ASSERT_EQ(a->attributes.size(), 4u);
  EXPECT_EQ(a->attributes[0]->name, "b");
  EXPECT_EQ(a->attributes[1]->name, "c");
  EXPECT_EQ(a->attributes[1]->value, "x\r\ny>/");  // line break and specials kept
  EXPECT_EQ(a->attributes[2]->value, "2");
  EXPECT_EQ(a->Attribute("b")->value, "1");       // the first of a doubled name
  EXPECT_EQ(a->HasAttribute("d"), 0);             // stored as "d " with the blank
  EXPECT_EQ(a->HasAttribute("d "), 1);
  EXPECT_EQ(a->HasAttribute("B"), 0);             // names are case-sensitive
  EXPECT_EQ(a->Attribute("missing"), nullptr);
}

TEST(Xml, ChildrenInDocumentOrderAndOnlyTheFirstTopLevelElement) {
  auto r = xmlNode::Parse("<?xml version=\"1.0\"?>\n<r>\n  <a/>\n  <b n=\"2\">\n    <c/>\n  </b>\n</r>\n<s/>");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "r");
  // The declaration, the blanks between tags and the trailing <s/> add no children. <c/> counts
  // under <b>, not here.
  ASSERT_EQ(r->ChildCount(), 2);
  EXPECT_EQ(r->GetChild(0)->name, "a");
  EXPECT_EQ(r->GetChild(1)->name, "b");
  ASSERT_EQ(r->GetChild(1)->ChildCount(), 1);
  EXPECT_EQ(r->GetChild(1)->GetChild(0)->name, "c");
  // Valid indexes are 0 and 1, so 2 is the first past the end. Out-of-range indexes on either side
  // give null, so a caller can probe without checking the count.
  EXPECT_EQ(r->GetChild(2), nullptr);
  EXPECT_EQ(r->GetChild(-1), nullptr);
}

TEST(Xml, BytesAreCharactersAndNothingIsDecoded) {
  // UTF-8 "é" reads as two characters; an entity stays as written.
  auto a = xmlNode::Parse("<a v=\"\xC3\xA9\" e=\"&amp;\"/>");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Attribute("v")->value, std::string("\xC3\xA9"));
  EXPECT_EQ(a->Attribute("e")->value, "&amp;");
  auto latin1 = xmlNode::Parse("<a v=\"\xA7x\"/>");
  ASSERT_TRUE(latin1);
  // A lone 0xA7 byte is not valid UTF-8, so this also shows that the encoding is not checked. The
  // hex escape ends before the x, which is no hex digit; a letter such as "a" there would be
  // absorbed into it.
  EXPECT_EQ(latin1->Attribute("v")->value, "\xA7x");
}

TEST(Xml, CharacterDataGoesToTheEnclosingNode) {
  // Text read inside an element is kept by the node that holds that element, runs joined by a blank.
  auto r = xmlNode::Parse("<r><a>one\ntwo</a><b>three</b></r>");
  ASSERT_TRUE(r);
  // The line break inside <a> also comes out as a single blank: "one" and "two" from <a>, then
  // "three" from <b>, all land on <r>.
  EXPECT_EQ(r->text, "one two three");
  EXPECT_EQ(r->GetChild(0)->text, "");
}

// Builds balanced nesting with the root as level one: Nested(2) is <n><n></n></n>.
std::string Nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<n>";
  for (int i = 0; i < levels; ++i) s += "</n>";
  return s;
}

TEST(Xml, NestingIsCappedInsteadOfExhaustingTheStack) {
  // The limit is inclusive: exactly kMaxDepth levels parse, one more is refused.
  EXPECT_TRUE(xmlNode::Parse(Nested(xmlNode::kMaxDepth)));
  EXPECT_FALSE(xmlNode::Parse(Nested(xmlNode::kMaxDepth + 1)));
  // A self-closed element one level too deep counts too.
  std::string deep = Nested(xmlNode::kMaxDepth);
  // Each "<n>" is three bytes, so this offset falls just after the innermost open tag and puts
  // <x/> at level kMaxDepth + 1.
  deep.insert(3 * xmlNode::kMaxDepth, "<x/>");
  EXPECT_FALSE(xmlNode::Parse(deep));
  EXPECT_FALSE(xmlNode::Parse(std::string(1000000, '<') + "a"));
  // This input is balanced, so its depth is the only ground for refusing it. It must come back as
  // null, not overflow the stack.
  EXPECT_FALSE(xmlNode::Parse(Nested(200000)));
}

TEST(Xml, LoadReadsTheFileAndFailsOnMissingEmptyOrFolder) {
  // Holds the files for the loads below, so it has to outlive them.
  TempDir dir;
  auto a = xmlNode::Load(dir.Write("ok.xml", "<a b=\"1\"/>\r\n"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Attribute("b")->value, "1");
  EXPECT_FALSE(xmlNode::Load(dir.Write("empty.xml", "")));
  EXPECT_FALSE(xmlNode::Load(dir.Write("bad.xml", "<a>")));
  EXPECT_FALSE(xmlNode::Load(dir / "missing.xml"));
  // A path that exists but names a folder must fail like a missing file.
  EXPECT_FALSE(xmlNode::Load(dir.Path()));
}

// The fuzzers' seeds: "broken_" ones are invalid XML, all others valid; the manifests are
// accepted by the manifest reader except the one without a path.
TEST(Xml, SeedCorpusIsWhatItsNamesSay) {
  const std::string corpus = std::string(TEST_SOURCE_DIR) + "/fuzz_corpus";
  std::vector<std::string> names;
  ASSERT_TRUE(ReadDir(corpus, names));
  // Without a minimum count, an empty folder would skip the loop and let the test pass having
  // checked nothing.
  ASSERT_GE(names.size(), 8u);
  for (const auto& name : names) {
    const std::string path = corpus + "/" + name;
    if (FileType(path) == FILE_DIR) continue;  // another reader's seeds
    // rfind with position 0 can match only at the start, so it is a prefix test. The comparison
    // works both ways: a "broken_" seed that parses fails, and so does any other seed that does
    // not.
    EXPECT_EQ(xmlNode::Load(path) == nullptr, name.rfind("broken_", 0) == 0) << name;
    if (name.rfind("manifest", 0) == 0) {
      // manifest_no_path.xml must still pass the XML check above; only the manifest reader turns
      // it down, with 0.
      EXPECT_EQ(FileLoader::LoadXML(path), name == "manifest_no_path.xml" ? 0 : 1) << name;
      // FileList is static, so entries left by one manifest would carry over to the next and to
      // later tests.
      FileLoader::FileList.Clear();
    }
  }
}

}  // namespace
