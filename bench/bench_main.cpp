// The core benchmarks' program: the market size of the run, then the benchmark library.
#include "bench/generated_market.h"

int main(int argc, char** argv) { return meron::bench::runBenchmarks(argc, argv); }
