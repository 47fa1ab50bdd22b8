// Standard input and output: prompts, flushing before reads, the end of
// input, and run_main's diagnostic and exit status.  Each case runs in a
// child process with its standard streams redirected to files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Result run_child(const std::string& input, const std::function<void()>& body) {
  const testkit::TempFolder d;
  const std::string in = d / "stdin", out = d / "stdout", err = d / "stderr";
  std::ofstream(in, std::ios::binary) << input;
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen(in.c_str(), "r", stdin);
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    int rc = rio::run_main(body);
    _exit(rc);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return Result{WEXITSTATUS(st), slurp(out), slurp(err)};
}

TEST(Stdio, PromptStaysOpenAcrossTheReadAndIsFlushedFirst) {
  Result r = run_child("5\n", [] {
    rio::Out& o = rio::Out::std_out();
    o.write("(a,$)", {"x? "});
    std::int32_t n = 0;
    rio::In::std_in().list({n});
    // The prompt reached the file before the read.
    struct stat st {};
    fstat(1, &st);
    if (st.st_size != 3) _exit(9);
    o.write("(a,i2)", {"ok", n});
    o.write("(a,$)", {"y? "});
    o.list({"list"});
    o.write("(a,$)", {"end? "});
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "x? ok 5\ny?  list\nend? ");
  EXPECT_EQ(r.err, "");
}

TEST(Stdio, EndOfInputIsAStatusOrAnUnhandledError) {
  Result r = run_child("1\n", [] {
    std::int32_t a = 0;
    rio::In& in = rio::In::std_in();
    if (in.list_s({a}) != 0 || a != 1) _exit(9);
    if (in.list_s({a}) != rio::kEnd) _exit(8);
    rio::Out::std_out().list({"before"});
    in.list({a});
    rio::Out::std_out().list({"never"});
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, " before\n");
  EXPECT_NE(r.err.find("standard input"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("end of file"), std::string::npos) << r.err;
}

TEST(Stdio, UnreadableAnswerNamesStreamAndRecord) {
  Result r = run_child("comment\n1.5\n", [] {
    std::int32_t a = 0;
    rio::In::std_in().list({});
    rio::In::std_in().list({a});
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard input, record 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1.5"), std::string::npos) << r.err;
}

TEST(Stdio, UnopenableFileIsNamed) {
  Result r = run_child("", [] {
    rio::In in;
    in.open("/nonexistent/deck.txt");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexistent/deck.txt"), std::string::npos) << r.err;
}

// An error the program handles itself: its reason goes to standard error
// in the diagnostic's form, a NUL byte shown as \0, and the run goes on.
TEST(Stdio, HandledErrorIsDiagnosedAndTheRunGoesOn) {
  Result r = run_child("", [] {
    rio::Out::std_out().write("(a)", {" error reading file"});
    rio::diagnose(std::string("a") + '\0' + "b.net, record 3: a value that is not a finite number");
    rio::Out::std_out().write("(a)", {" next"});
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " error reading file\n next\n");
  EXPECT_EQ(r.err, "error: a\\0b.net, record 3: a value that is not a finite number\n");
}

// A text as a message shows it: a NUL as \0, a tab, a line end and a
// carriage return as \t, \n and \r, every other control byte (an escape,
// a bell, DEL) as \x and two hexadecimal digits, so that nothing from a
// file or an answer moves the cursor, clears the line or rings on a
// screen.  Printable bytes, and those of UTF-8 names, stay as they are;
// showing a shown text again changes nothing.
TEST(Stdio, ControlBytesAreShownEscaped) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"hull.net", "hull.net"},
      {"", ""},
      {std::string("a\0b", 3), "a\\0b"},
      {"a\tb", "a\\tb"},
      {"a\nb", "a\\nb"},
      {"keel\r.net", "keel\\r.net"},
      {"\x1b[2K", "\\x1b[2K"},
      {"\x01\x07\x08\x0b\x0c\x1f", "\\x01\\x07\\x08\\x0b\\x0c\\x1f"},
      {"del\x7f", "del\\x7f"},
      {" ~!\"\\", " ~!\"\\"},
      {"rumpf-\xc3\xa4nderung.net", "rumpf-\xc3\xa4nderung.net"},
      {"\x80\xff", "\x80\xff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rio::shown(c.text), c.want) << c.want;
    EXPECT_EQ(rio::shown(c.want), c.want) << c.want;
  }

  // On standard error, in a diagnostic and an unhandled error; on standard
  // output, in the warning line that names a file.
  const testkit::TempFolder d;
  const std::string tab = d / "t\r.tab";
  Result r = run_child("", [&] {
    rio::diagnose("keel\r.net: a value that is not a finite number");
    rio::Out t;
    t.open(tab);
    t.write("(i1)", {10});
    t.close();
    throw rio::IoError("bulb\x1b[2K.net, record 1: end of file");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, " warning ... " + d / "t\\r.tab" +
                       ": values too large for their fields are written as asterisks, first in "
                       "record 1, column 1\n");
  EXPECT_EQ(r.err,
            "error: keel\\r.net: a value that is not a finite number\n"
            "error: bulb\\x1b[2K.net, record 1: end of file\n");
}

// A missing input read as empty: one warning line on standard error naming
// it (a NUL byte shown as \0), after what standard output holds; the run
// goes on and ends normally.
TEST(Stdio, MissingInputReadAsEmptyIsNamedInOneWarning) {
  Result r = run_child("", [] {
    rio::Out::std_out().write("(a)", {" before"});
    rio::read_as_empty("nets/yacht.net");
    rio::read_as_empty(std::string("a") + '\0' + "b.net");
    rio::Out::std_out().write("(a)", {" after"});
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " before\n after\n");
  EXPECT_EQ(r.err,
            "warning: nets/yacht.net: does not exist and is read as empty\n"
            "warning: a\\0b.net: does not exist and is read as empty\n");
}

// A NUL byte inside a number: the unhandled read error shows it as \0 and
// the diagnostic ends whole, with the closing quote and the item, whether
// the value is read free-form or from a fixed field.
TEST(Stdio, NulInsideANumberIsShownAndTheDiagnosticEndsWhole) {
  const std::string nul(1, '\0');
  struct Case {
    const char* name;
    std::string text;
    std::function<void(rio::In&)> read;
    std::string err;
  };
  std::int32_t n = 0;
  float a = 0, b = 0;
  const Case cases[] = {
      {"free-form real", "c\n 2.0 1.58" + nul + "3 4\n",
       [&](rio::In& in) {
         in.list({});
         in.list({a, b});
       },
       "error: r10a00.fm, record 2: cannot read \"1.58\\03\" as a real (item 2)\n"},
      {"free-form integer", "1" + nul + "6\n", [&](rio::In& in) { in.list({n}); },
       "error: r10a00.fm, record 1: cannot read \"1\\06\" as an integer (item 1)\n"},
      {"fixed field", "    1." + nul + "5\n",
       [&](rio::In& in) { in.read("(f10.0)", {a}); },
       "error: r10a00.fm, record 1: cannot read \"    1.\\05\" as a real (item 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = run_child("", [&] {
      rio::In in;
      in.open_text("r10a00.fm", c.text);
      c.read(in);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
}

// A text that would carry a NUL byte into a file: the reason names it with
// its trailing blanks cut and the NUL shown as \0; an answer holding one is
// refused on standard error and the run goes on; a text read from a file
// holding one is an unhandled read error.  Texts without one pass silently.
TEST(Stdio, TextsHoldingNulAreRefused) {
  const std::string nul = std::string("wi") + '\0' + "ng   ";
  EXPECT_EQ(rio::nul_in("title", nul), "the title \"wi\\0ng\" holds a NUL byte");
  EXPECT_EQ(rio::nul_in("title", "wing   "), "");
  EXPECT_EQ(rio::nul_in("title", ""), "");
  Result r = run_child("", [&] {
    if (rio::refused_for_nul("title", "wing")) _exit(9);
    if (!rio::refused_for_nul("mesh title", nul)) _exit(8);
    rio::Out::std_out().write("(a)", {" asked again"});
    rio::require_no_nul("hull.net, record 1", "title", "hull");
    rio::require_no_nul("keel.net, record 1", "title", nul);
    rio::Out::std_out().write("(a)", {" not reached"});
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, " asked again\n");
  EXPECT_EQ(r.err,
            "error: standard input: the mesh title \"wi\\0ng\" holds a NUL byte and is refused\n"
            "error: keel.net, record 1: the title \"wi\\0ng\" holds a NUL byte\n");
}

TEST(Stdio, NormalEndFlushesEverything) {
  Result r = run_child("", [] {
    for (int k = 0; k < 20000; ++k) rio::Out::std_out().write("(i8)", {k});
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.size(), 20000u * 9u);
  EXPECT_EQ(r.out.substr(r.out.size() - 9), "   19999\n");
}

}  // namespace

TEST(Stdio, OwnStopWritesItsMessageAndEndsWithStatusTwo) {
  Result r = run_child("", [] {
    rio::Out::std_out().write("(a)", {" before"});
    rio::stop(" error ... limit reached");
  });
  EXPECT_EQ(r.status, rio::kStopStatus);
  EXPECT_EQ(r.out, " before\n error ... limit reached\n");
  EXPECT_EQ(r.err, "");
}

// Text written on other threads under a HeldOutput reaches standard output
// only when released, in the order the main thread releases it.
// A descriptor the program started with, open for writing on a file F, is
// closed, and its number taken by the hidden file of an output A: an
// output B named as F is F itself, replaced as any file is, never written
// into that descriptor (A's new contents).
TEST(Stdio, ADescriptorClosedAndTakenAgainIsNoLongerTheFileItWas) {
  const testkit::TempFolder d;
  const std::string f = d / "f.log", a = d / "a.tab";
  std::ofstream(f, std::ios::binary) << "log\n";
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(f.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || ::dup2(fd, 3) < 0) _exit(90);
    if (fd != 3) ::close(fd);
    std::freopen("/dev/null", "w", stdout);
    _exit(rio::run_main([&] {
      ::close(3);
      rio::Out out_a, out_b;
      out_a.open(a);
      out_b.open(f);
      out_a.write("(a)", {"a's line"});
      out_b.write("(a)", {"b's line"});
      out_a.close();
      out_b.close();
    }));
  }
  int st = 0;
  waitpid(pid, &st, 0);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  EXPECT_EQ(slurp(a), "a's line\n");
  EXPECT_EQ(slurp(f), "b's line\n");
}

TEST(Stdio, HeldOutputIsReleasedInTheOrderGiven) {
  Result r = run_child("", [] {
    rio::Out::std_out().write("(a)", {" first"});
    std::string held[3];
    std::vector<std::thread> pool;
    for (int t = 0; t < 3; ++t) {
      pool.emplace_back([t, &held] {
        rio::HeldOutput hold;
        for (int k = 0; k < 3000; ++k) rio::Out::std_out().write("(a,i2,i6)", {" thread", t, k});
        held[t] = hold.take();
      });
    }
    for (std::thread& th : pool) th.join();
    rio::Out::std_out().write("(a)", {" main"});
    for (int t = 2; t >= 0; --t) rio::HeldOutput::release(held[t]);
    rio::Out::std_out().write("(a)", {" last"});
  });
  EXPECT_EQ(r.status, 0);
  std::string want = " first\n main\n";
  for (int t = 2; t >= 0; --t)
    for (int k = 0; k < 3000; ++k) want += rio::write_text("(a,i2,i6)", {" thread", t, k}) + "\n";
  want += " last\n";
  EXPECT_EQ(r.out, want);
}
