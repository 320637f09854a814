Wedge Open
Wedge Closd
Pent-Roof
Open Old
Hemi
Wdg Open 2P
Wdg Clsd 2P
P-Roof 2P
Open Old 2P
Hemi 2P
-9999
