#pragma once
// An output stream that hands each line to a callback the moment its newline is written, so a
// test can act between two lines of a run (take the disk away after the first level's line).

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace pp::test {

class LineWatcher : public std::ostream {
  public:
    explicit LineWatcher(std::function<void(const std::string& line)> onLine)
        : std::ostream(nullptr), buffer_(std::move(onLine)) {
        rdbuf(&buffer_);
    }

    const std::string& text() const { return buffer_.text; }

  private:
    struct Buffer : std::streambuf {
        explicit Buffer(std::function<void(const std::string&)> f) : onLine(std::move(f)) {}
        int overflow(int c) override {
            if (c == traits_type::eof()) return traits_type::not_eof(c);
            text.push_back(static_cast<char>(c));
            if (c == '\n') {
                onLine(line);
                line.clear();
            } else {
                line.push_back(static_cast<char>(c));
            }
            return c;
        }
        std::function<void(const std::string&)> onLine;
        std::string text, line;
    };
    Buffer buffer_;
};

}  // namespace pp::test
