#include "content/sat_nonogram.h"

#include <cadical.hpp>

#include "content/line_solver.h"

namespace tess {
namespace {

class Deadline : public CaDiCaL::Terminator {
 public:
  explicit Deadline(std::chrono::steady_clock::time_point at) : at_(at) {}
  bool terminate() override { return std::chrono::steady_clock::now() >= at_; }

 private:
  std::chrono::steady_clock::time_point at_;
};

}  // namespace

SatNonogram::SatNonogram(const std::vector<Clues>& rows, const std::vector<Clues>& cols, const std::vector<int8_t>& known)
    : solver_(std::make_unique<CaDiCaL::Solver>()), h_(static_cast<int>(rows.size())), w_(static_cast<int>(cols.size())) {
  // Tuned for finding pictures: most instances left to it have one or two.
  solver_->configure("sat");
  nextVar_ = h_ * w_ + 1;
  std::vector<int> vars;
  std::vector<int8_t> line;
  auto knownAt = [&](int r, int c) {
    const size_t i = static_cast<size_t>(r) * static_cast<size_t>(w_) + static_cast<size_t>(c);
    return i < known.size() ? known[i] : LineSolver::kUnknown;
  };
  for (int r = 0; r < h_; ++r) {
    vars.clear();
    line.clear();
    for (int c = 0; c < w_; ++c) {
      vars.push_back(CellVar(r, c));
      line.push_back(knownAt(r, c));
    }
    EncodeLine(rows[static_cast<size_t>(r)], vars, line);
  }
  for (int c = 0; c < w_; ++c) {
    vars.clear();
    line.clear();
    for (int r = 0; r < h_; ++r) {
      vars.push_back(CellVar(r, c));
      line.push_back(knownAt(r, c));
    }
    EncodeLine(cols[static_cast<size_t>(c)], vars, line);
  }
  // What propagation settled goes in as units: a much smaller search.
  for (int i = 0; i < h_ * w_ && static_cast<size_t>(i) < known.size(); ++i) {
    if (known[static_cast<size_t>(i)] == LineSolver::kFilled) Clause({i + 1});
    else if (known[static_cast<size_t>(i)] == LineSolver::kEmpty) Clause({-(i + 1)});
  }
}

SatNonogram::~SatNonogram() = default;

void SatNonogram::Clause(std::initializer_list<int> lits) {
  for (int lit : lits) solver_->add(lit);
  solver_->add(0);
}

// Each run j gets order variables ("run j starts at or before p") and start variables (exactly
// at p), so "exactly one start" and "run j + 1 after run j" are binary and ternary clauses: short
// clauses the SAT solver propagates well, linear in the line length. A start also empties the
// cells just before and after its run.
void SatNonogram::EncodeLine(const Clues& clues, const std::vector<int>& cellVars, const std::vector<int8_t>& known) {
  const int length = static_cast<int>(cellVars.size());
  const int k = static_cast<int>(clues.size());
  if (k == 0) {
    for (int v : cellVars) Clause({-v});
    return;
  }
  // Earliest and latest start of each run, from the runs before and after it.
  std::vector<int> earliest(static_cast<size_t>(k)), latest(static_cast<size_t>(k));
  for (int j = 0, at = 0; j < k; ++j) {
    earliest[static_cast<size_t>(j)] = at;
    at += clues[static_cast<size_t>(j)] + 1;
  }
  for (int j = k - 1, end = length; j >= 0; --j) {
    latest[static_cast<size_t>(j)] = end - clues[static_cast<size_t>(j)];
    end = latest[static_cast<size_t>(j)] - 1;
  }
  for (int j = 0; j < k; ++j)
    if (latest[static_cast<size_t>(j)] < earliest[static_cast<size_t>(j)]) {  // the runs do not fit the line
      Clause({1});
      Clause({-1});
      return;
    }
  auto cellKnown = [&](int cell, int8_t value) { return known[static_cast<size_t>(cell)] == value; };
  // started[j][p - earliest[j]] and starts[j][...] as above.
  std::vector<std::vector<int>> started(static_cast<size_t>(k)), starts(static_cast<size_t>(k));
  for (int j = 0; j < k; ++j) {
    const int run = clues[static_cast<size_t>(j)];
    auto& y = started[static_cast<size_t>(j)];
    auto& s = starts[static_cast<size_t>(j)];
    for (int p = earliest[static_cast<size_t>(j)]; p <= latest[static_cast<size_t>(j)]; ++p) {
      y.push_back(nextVar_++);
      s.push_back(nextVar_++);
      const int yp = y.back(), sp = s.back();
      const int before = y.size() > 1 ? y[y.size() - 2] : 0;
      if (before) Clause({-before, yp});
      Clause({-sp, yp});
      if (before) {
        Clause({-sp, -before});
        Clause({-yp, before, sp});
      } else {
        Clause({-yp, sp});
      }
      // Starts that settled cells rule out go in as false: a smaller search.
      bool fits = !(p > 0 && cellKnown(p - 1, LineSolver::kFilled)) && !(p + run < length && cellKnown(p + run, LineSolver::kFilled));
      for (int cell = p; cell < p + run && fits; ++cell) fits = !cellKnown(cell, LineSolver::kEmpty);
      if (!fits) Clause({-sp});
    }
    Clause({y.back()});
  }
  std::vector<std::vector<int>> covering(static_cast<size_t>(length));
  for (int j = 0; j < k; ++j) {
    const int run = clues[static_cast<size_t>(j)];
    const auto& s = starts[static_cast<size_t>(j)];
    for (size_t i = 0; i < s.size(); ++i) {
      const int p = earliest[static_cast<size_t>(j)] + static_cast<int>(i);
      for (int cell = p; cell < p + run; ++cell) {
        Clause({-s[i], cellVars[static_cast<size_t>(cell)]});
        covering[static_cast<size_t>(cell)].push_back(s[i]);
      }
      if (p > 0) Clause({-s[i], -cellVars[static_cast<size_t>(p - 1)]});
      if (p + run < length) Clause({-s[i], -cellVars[static_cast<size_t>(p + run)]});
      // The next run has not started by the end of this one's gap.
      if (j + 1 < k) {
        const int q = p + run - earliest[static_cast<size_t>(j + 1)];
        const auto& next = started[static_cast<size_t>(j + 1)];
        if (q >= static_cast<int>(next.size())) Clause({-s[i]});
        else if (q >= 0) Clause({-s[i], -next[static_cast<size_t>(q)]});
      }
    }
  }
  // A filled cell belongs to some run.
  for (int cell = 0; cell < length; ++cell) {
    solver_->add(-cellVars[static_cast<size_t>(cell)]);
    for (int v : covering[static_cast<size_t>(cell)]) solver_->add(v);
    solver_->add(0);
  }
}

SatNonogram::Answer SatNonogram::Next(std::chrono::steady_clock::time_point deadline, Grid<int32_t>& picture) {
  Deadline stop(deadline);
  solver_->connect_terminator(&stop);
  const int result = solver_->solve();
  solver_->disconnect_terminator();
  if (result == 20) return Answer::None;
  if (result != 10) return Answer::TimedOut;
  picture = Grid<int32_t>(h_, w_);
  for (int r = 0; r < h_; ++r)
    for (int c = 0; c < w_; ++c) picture.at(r, c) = solver_->val(CellVar(r, c)) > 0 ? 1 : 0;
  // Block this picture so the next call finds another or proves there is none. (Adding ends
  // the solver's satisfied state, so every value is read first.)
  for (int r = 0; r < h_; ++r)
    for (int c = 0; c < w_; ++c) solver_->add(picture.at(r, c) ? -CellVar(r, c) : CellVar(r, c));
  solver_->add(0);
  return Answer::Found;
}

}  // namespace tess
