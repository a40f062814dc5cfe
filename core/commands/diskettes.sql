-- The diskette files: the log of the daily files (oldest first) and the report lines of the
-- weekly file (in the order they were added).

-- @command C_Diskettes_Diarios
-- @updatable Diskettes_Diarios
SELECT * FROM Diskettes_Diarios ORDER BY Id

-- @command C_Tmp_Recibo_diskette_B
-- @updatable Tmp_Recibo_diskette_B
SELECT * FROM Tmp_Recibo_diskette_B
