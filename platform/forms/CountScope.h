#pragma once
// Counts a piece of work for as long as it is under way: the count goes up as the scope opens
// and down as it closes, also when an exception leaves it. Nested work counts once per level, so
// a count above zero tells that such work is running, and its value how deep.

namespace forms {

class CountScope {
public:
    explicit CountScope(int& count) : count_(count) { ++count_; }
    ~CountScope() { --count_; }
    CountScope(const CountScope&) = delete;
    CountScope& operator=(const CountScope&) = delete;

private:
    int& count_;
};

} // namespace forms
