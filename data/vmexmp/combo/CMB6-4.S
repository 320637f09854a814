Stock
Perf
HD
Race
Max Race
-9999
