16
Intake Centerline(6 0
Cam Advance(6 26
Intake Lobe Lift(6 4
Intake Duration(6 1
Intake Valve Diameter(2 1
Intake Flow Coefficient(2 4
Intake Runner Length(3 2
Intake Runner Diameter(3 0
Compression Ratio(2 6
Exhaust Centerline(6 13
Exhaust Lobe Lift(6 17
Exhaust Duration(6 14
Exhaust Valve Diameter(2 9
Exhaust Flow Coefficient(2 12
Header Primary Length(5 2
Header Primary Diameter(5 1
Collector Length(5 9
