Yes
No, Mech
None
-9999
