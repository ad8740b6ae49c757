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
  nextVar_ = h_ * w_ + 1;
  std::vector<int> vars;
  for (int r = 0; r < h_; ++r) {
    vars.clear();
    for (int c = 0; c < w_; ++c) vars.push_back(CellVar(r, c));
    EncodeLine(rows[static_cast<size_t>(r)], vars);
  }
  for (int c = 0; c < w_; ++c) {
    vars.clear();
    for (int r = 0; r < h_; ++r) vars.push_back(CellVar(r, c));
    EncodeLine(cols[static_cast<size_t>(c)], vars);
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

void SatNonogram::EncodeLine(const Clues& clues, const std::vector<int>& cellVars) {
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
  // starts[j][p - earliest[j]]: run j starts at cell p.
  std::vector<std::vector<int>> starts(static_cast<size_t>(k));
  for (int j = 0; j < k; ++j) {
    auto& s = starts[static_cast<size_t>(j)];
    for (int p = earliest[static_cast<size_t>(j)]; p <= latest[static_cast<size_t>(j)]; ++p) s.push_back(nextVar_++);
    if (s.empty()) {  // the runs do not fit the line
      Clause({cellVars.empty() ? 1 : cellVars[0]});
      Clause({cellVars.empty() ? -1 : -cellVars[0]});
      return;
    }
    // Exactly one start.
    for (int v : s) solver_->add(v);
    solver_->add(0);
    for (size_t a = 0; a < s.size(); ++a)
      for (size_t b = a + 1; b < s.size(); ++b) Clause({-s[a], -s[b]});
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
      // The next run starts after this one and its gap.
      if (j + 1 < k) {
        const auto& next = starts[static_cast<size_t>(j + 1)];
        solver_->add(-s[i]);
        for (size_t q = 0; q < next.size(); ++q)
          if (earliest[static_cast<size_t>(j + 1)] + static_cast<int>(q) >= p + run + 1) solver_->add(next[q]);
        solver_->add(0);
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
