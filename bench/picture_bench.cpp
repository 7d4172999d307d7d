// Drawing every picture of the program once: the 22 expression pictures and the three
// reference pictures, at device pixel ratios 1 and 2.

#include "bench_support.h"

#include "app/expression_picture.h"
#include "quiz/bank.h"
#include "reference/reference_pictures.h"

namespace bench {
namespace {

constexpr int kSamples = 40;

// Question numbers run from 1 up to and including kQuestionCount, each drawn at its own stored
// picture size; DoNotOptimize keeps the unused result from being optimised away.
void drawExpressions(qreal ratio)
{
    for (int bank = 1; bank <= quiz::kQuestionCount; ++bank) {
        const quiz::Question& q = quiz::questionBank().question(bank);
        benchmark::DoNotOptimize(drawExpressionPicture(q.expression, {q.pictureWidth, q.pictureHeight}, ratio));
    }
}

void drawReferences(qreal ratio)
{
    using reference::ReferenceKind;
    for (ReferenceKind kind : {ReferenceKind::Operations, ReferenceKind::Example, ReferenceKind::Priority})
        benchmark::DoNotOptimize(reference::renderReferencePicture(kind, ratio));
}

void expressions(benchmark::State& state, qreal ratio)
{
    // Only the drawing inside secondsOf is counted as the iteration's time, so the loop's own
    // overhead stays out of the figure.
    for (auto _ : state)
        state.SetIterationTime(secondsOf([&] { drawExpressions(ratio); }));
}

void references(benchmark::State& state, qreal ratio)
{
    for (auto _ : state)
        state.SetIterationTime(secondsOf([&] { drawReferences(ratio); }));
}

void all(benchmark::State& state, qreal ratio)
{
    for (auto _ : state)
        state.SetIterationTime(secondsOf([&] {
            drawExpressions(ratio);
            drawReferences(ratio);
        }));
}

}  // namespace

void registerPictureBenchmarks()
{
    for (const qreal ratio : {1.0, 2.0}) {
        // Only the ratios 1.0 and 2.0 come through here, so any value other than 1.0 is named
        // "_ratio_2".
        const std::string suffix = ratio == 1.0 ? "_ratio_1" : "_ratio_2";
        sampled(benchmark::RegisterBenchmark(("pictures/22_expressions" + suffix).c_str(), expressions, ratio),
                kSamples);
        sampled(benchmark::RegisterBenchmark(("pictures/3_references" + suffix).c_str(), references, ratio), kSamples);
        sampled(benchmark::RegisterBenchmark(("pictures/all_25" + suffix).c_str(), all, ratio), kSamples);
    }
    // The targets cover only the combined benchmarks. Ratio 2 draws four times the pixels of ratio
    // 1 and is allowed twice the time: 20000 us against 10000 us.
    addTarget({"pictures/all_25_ratio_1", "", 10000, "us: under 10 ms"});
    addTarget({"pictures/all_25_ratio_2", "", 20000, "us: under 20 ms"});
}

}  // namespace bench
