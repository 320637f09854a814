Hyd Mild
Hyd Street
Hyd Aggr
Hyd Roller
Solid Strt
Solid Aggr
Solid Race
Rllr Street
Rllr Race
-9999
