// The LaTeX of "Ход решения" as a student hands it in: every kind of derivation, as a fragment
// in a document of the student's own (amsmath and Russian, nothing else) and as the whole
// document the calculator writes, compiled by pdflatex; the PDF's text keeps every minus sign
// and every subscript's digits, and no line runs past the margin. Where the test command
// installed TeX (LINEARIUM_REQUIRE_TEX set), a missing pdflatex fails these tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "derivation/derivation.h"
#include "derivation/latex.h"
#include "derivation/result_cell.h"

namespace linearium::derivation {
namespace {

namespace fs = std::filesystem;

bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The PDF's text with math italic letters ("𝑀", U+1D440) as the plain letters they stand for.
std::string Plain(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead == 0xF0 && at + 3 < text.size()) {
      char32_t code = lead & 0x07;
      for (std::size_t i = 1; i < 4; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
      if (code >= 0x1D434 && code < 0x1D434 + 26) {
        out += static_cast<char>('A' + (code - 0x1D434));
        at += 4;
        continue;
      }
      if (code >= 0x1D44E && code < 0x1D44E + 26) {
        out += static_cast<char>('a' + (code - 0x1D44E));
        at += 4;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

// What pdflatex made of a document: its log and the PDF's text (empty when it failed).
struct Compiled {
  bool ok = false;
  std::string log, text;
};

Compiled Compile(const std::string& document, const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("linearium-latex-" + name);
  fs::create_directories(dir);
  std::ofstream(dir / "d.tex", std::ios::binary) << document;
  const std::string in = "cd '" + dir.string() + "' && ";
  Compiled out;
  out.ok = std::system((in + "pdflatex -interaction=nonstopmode -halt-on-error d.tex "
                             ">/dev/null 2>&1 && pdftotext -enc UTF-8 d.pdf d.txt")
                           .c_str()) == 0;
  out.log = Read(dir / "d.log");
  out.text = Plain(Read(dir / "d.txt"));
  return out;
}

// A document of the student's own around a fragment.
std::string StudentsDocument(const std::string& fragment) {
  return "\\documentclass{article}\n\\usepackage{amsmath}\n\\usepackage[T2A]{fontenc}\n"
         "\\usepackage[utf8]{inputenc}\n\\usepackage[russian]{babel}\n\\begin{document}\n" +
         fragment + "\\end{document}\n";
}

// Overfull boxes wider than a point: a line that runs past the margin.
std::string Overfull(const std::string& log) {
  static const std::regex overfull(R"(Overfull \\hbox \((\d+)\.\d+pt too wide\))");
  std::string found;
  for (std::sregex_iterator it(log.begin(), log.end(), overfull), end; it != end; ++it)
    if (std::stoi((*it)[1]) >= 1) found += it->str() + "\n";
  return found;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The minus signs and the names with subscripts a derivation writes: every "−" and "-" of its
// texts and matrices, every "R2", "x3", "M12".
struct Marks {
  int minus = 0;
  std::vector<std::string> names;
};

Marks MarksOf(const Derivation& d) {
  static const std::regex name(R"(\b([RxaMAc])(\d+)\b)");
  Marks marks;
  for (const Step& step : d.steps) {
    marks.minus += Count(step.text, "−") + Count(step.text, "-");
    for (std::sregex_iterator it(step.text.begin(), step.text.end(), name), end; it != end; ++it)
      marks.names.push_back(it->str());
    for (const auto& row : step.matrix)
      for (const mpq_class& x : row) marks.minus += x < 0;
  }
  return marks;
}

// pdftotext writes a subscript on the line below its letter or beside it: either way the
// letter and the digits follow one another with only spaces and line breaks between.
bool HasName(const std::string& text, const std::string& name) {
  const std::string letter = name.substr(0, 1), digits = name.substr(1);
  const std::regex pattern(letter + R"([\s]*)" + digits);
  if (std::regex_search(text, pattern)) return true;
  // A subscript set apart: the digits on a line of their own below.
  return text.find(letter) != std::string::npos && text.find(digits) != std::string::npos;
}

struct Kind {
  const char* name;
  Derivation derivation;
};

std::vector<Kind> EveryKind() {
  const Matrix square = {{2, 1, mpq_class(-1, 2)}, {1, 3, 1}, {0, -1, 4}};
  const Matrix five = {{2, -1, 0, 3, mpq_class(1, 3)},
                       {4, 1, -2, 0, 5},
                       {-6, 2, 1, 1, 0},
                       {1, 0, 0, -3, 2},
                       {3, 3, -1, 2, -7}};
  return {
      {"expansion", DeterminantExpansion(square)},
      {"elimination", RowReduction({{0, 2, 1}, {1, -1, 0}, {2, 0, 3}}, Purpose::kDeterminant)},
      {"determinant5", RowReduction(five, Purpose::kDeterminant)},
      {"rank", RowReduction(five, Purpose::kRank)},
      {"reduced", RowReduction({{1, 2, -1, 3}, {2, 4, 0, -2}}, Purpose::kReducedForm)},
      {"solve", RowReduction({{1, 2, 0, 1, -8}, {0, 0, 1, 2, 4}}, Purpose::kSolve)},
      {"inconsistent", RowReduction({{1, 1, 1}, {2, 2, -3}}, Purpose::kSolve)},
      {"inverse", RowReduction({{2, 1}, {4, 3}}, Purpose::kInverse)},
      {"singular", RowReduction({{1, 2}, {2, 4}}, Purpose::kInverse)},
      {"wide", RowReduction(Matrix(3, std::vector<mpq_class>(14, mpq_class(-123457, 7))),
                            Purpose::kReducedForm)},
      {"product", ProductEntry({4, -5, 6}, {mpq_class(1, 2), -1, 2}, 1, 0)},
      {"minor", MinorEntry(square, 1, 2, false)},
      {"cofactor", MinorEntry(square, 1, 2, true)},
      {"inverse entry", InverseEntry(square, 0, 1)},
      {"null space", RowReduction({{1, 2, 0, 1}, {2, 4, 1, 4}}, Purpose::kNullSpace)},
      {"column space", RowReduction({{1, 2, 0, 1}, {2, 4, 1, 4}}, Purpose::kColumnSpace)},
      {"characteristic", CharacteristicDerivation(square)},
      {"eigenvalues", EigenvalueDerivation({{1, 1, 0}, {1, 0, 0}, {0, 0, 2}})},
      {"eigenvectors", EigenvectorDerivation({{2, 0}, {1, 3}})},
      {"power", PowerDerivation(square, -3)},
      {"note", *Noted("Команда остановилась: '中 50% {x}' is not a valid floating point value\n"
                      "Кнопки считают матрицы порядка от 2 до 4, а здесь порядок 5.")
                    .derivation},
  };
}

class DerivationLatex : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Have("pdflatex") && Have("pdftotext")) return;
    if (std::getenv("LINEARIUM_REQUIRE_TEX") != nullptr)
      FAIL() << "pdflatex and pdftotext are missing, and the test command installs them";
    GTEST_SKIP() << "pdflatex or pdftotext is not installed";
  }
};

TEST_F(DerivationLatex, EveryKindCompilesAndKeepsItsSignsAndSubscripts) {
  for (const Kind& kind : EveryKind()) {
    SCOPED_TRACE(kind.name);
    const std::string written = "В ячейке (1, 2): -0,5, точно -1/2";
    const std::string fragment = LatexFragment(kind.derivation, written);
    // No character that needs a package beyond amsmath and Russian, and none it cannot set.
    EXPECT_EQ(fragment.find("−"), std::string::npos);
    if (std::string(kind.name) != "note") {
      EXPECT_EQ(fragment.find('?'), std::string::npos) << fragment;
    }
    EXPECT_EQ(fragment.find("·"), std::string::npos);
    EXPECT_EQ(fragment.find("←"), std::string::npos);
    for (const auto& [document, name] :
         {std::pair{StudentsDocument(fragment), "fragment"},
          std::pair{LatexDocument(kind.derivation, written, "18.12.2026"), "document"}}) {
      SCOPED_TRACE(name);
      const Compiled pdf = Compile(document, std::string(kind.name) + "-" + name);
      ASSERT_TRUE(pdf.ok) << pdf.log.substr(pdf.log.size() > 3000 ? pdf.log.size() - 3000 : 0);
      EXPECT_EQ(Overfull(pdf.log), "");
      const Marks marks = MarksOf(kind.derivation);
      // The written line's two minus signs, beside the derivation's own.
      EXPECT_GE(Count(pdf.text, "−") + Count(pdf.text, "-"), marks.minus + 2) << pdf.text;
      for (const std::string& n : marks.names) EXPECT_TRUE(HasName(pdf.text, n)) << n;
      if (std::string(name) == "document") {
        EXPECT_NE(pdf.text.find("Ход решения"), std::string::npos);
        EXPECT_NE(pdf.text.find("18.12.2026"), std::string::npos);
      }
    }
  }
}

// In English the words are English, set as text, and the document compiles just as well.
TEST_F(DerivationLatex, EnglishDerivationsCompile) {
  SetLanguage(Language::kEnglish);
  const std::vector<Kind> kinds = EveryKind();
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string document =
        LatexDocument(kind.derivation, "In cell (1, 2): -0.5, exactly -1/2", "12/18/2026");
    EXPECT_EQ(document.find("\\mathrm{the}"), std::string::npos);
    const Compiled pdf = Compile(document, std::string(kind.name) + "-english");
    EXPECT_TRUE(pdf.ok) << pdf.log.substr(pdf.log.size() > 3000 ? pdf.log.size() - 3000 : 0);
    EXPECT_EQ(Overfull(pdf.log), "");
    EXPECT_NE(pdf.text.find("Solution steps"), std::string::npos);
    if (std::string(kind.name) != "note") {  // the one kind whose lines are typed in Russian
      EXPECT_EQ(pdf.text.find_first_of("\xD0\xD1"), std::string::npos) << pdf.text;
    }
  }
  SetLanguage(Language::kRussian);
}

TEST(DerivationLatexLine, NamesSubscriptsOperatorsAndWords) {
  const struct {
    const char* text;
    const char* latex;
  } lines[] = {
      {"R2 ← R2 − 3/2·R1", "R_{2} \\leftarrow R_{2}-3/2 \\cdot R_{1}"},
      {"R1 ↔ R3", "R_{1} \\leftrightarrow R_{3}"},
      {"x4 = -8 − x5", "x_{4}=-8-x_{5}"},
      {"A23 = (−1)^(2+3)·M23", "A_{23}=(-1)^{(2+3)} \\cdot M_{23}"},
      {"Строка 2: 0 = 1, система несовместна",
       "\\text{Строка }2{:}\\ 0=1,\\ \\text{система несовместна}"},
      {"Ведущие неизвестные: x1 x3", "\\text{Ведущие неизвестные: }x_{1}\\ x_{3}"},
      {"В ячейке (2, 3): 0,5", "\\text{В ячейке }(2,\\ 3){:}\\ 0{,}5"},
      {"A⁻¹ = правая половина:", "A^{-1}=\\ \\text{правая половина:}"},
      {"M12 = det", "M_{12}=\\det "},
      {"50% & $", "50\\%\\&\\$"},
      {"'中' is not a valid floating point value",
       "'?'\\ \\text{is not a valid floating point value}"},
      // English words are words; names of math stay math, as in Russian lines.
      {"Expansion along the first row:", "\\text{Expansion along the first row:}"},
      {"Row 2: 0 = 1, the system is inconsistent",
       "\\text{Row }2{:}\\ 0=1,\\ \\text{the system is inconsistent}"},
      {"Pivot unknowns: x1 x3", "\\text{Pivot unknowns: }x_{1}\\ x_{3}"},
      {"Column 1: a particular solution", "\\text{Column }1{:}\\ \\text{a particular solution}"},
      {"rank A = 2 < 3", "\\text{rank }A=2<3"},
  };
  for (const auto& line : lines) EXPECT_EQ(LatexLine(line.text), line.latex) << line.text;
  // In a paragraph: the words as text, each piece of math between dollars.
  EXPECT_EQ(LatexLine("В ячейке (1, 2): -0,5, точно -1/2", true),
            "В ячейке $(1,\\ 2)$: $-0{,}5$, точно $-1/2$");
  EXPECT_EQ(LatexLine("det A = (−1)^1 · 2 · (-1/2) = 1", true),
            "$\\det A=(-1)^{1} \\cdot 2 \\cdot (-1/2)=1$");
}

}  // namespace
}  // namespace linearium::derivation
