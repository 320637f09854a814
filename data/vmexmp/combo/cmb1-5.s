Cast
Hypereutectic
Forged
-9999
