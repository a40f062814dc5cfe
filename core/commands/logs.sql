-- Operation logs: vehicle operations, plate corrections, co-owner snapshots, engine changes,
-- and the two checks of the weekly file on registrations. Rows come in the order they were added.

-- @command C_Operaciones_Vehiculos
-- @updatable RNAOperaciones_Vehiculos
SELECT * FROM RNAOperaciones_Vehiculos

-- @command C_Operaciones_Modif_Dominio
-- @updatable RNAOperaciones_Modif_Dominio
SELECT * FROM RNAOperaciones_Modif_Dominio

-- The plate corrections made on a date at or after a time, or on a later date, found through
-- the journal's date index: the engine is told that few rows are that recent, which it cannot
-- know of a range open at one end.
-- @command C_Modif_Dominio_Desde
-- @param Fecha date
-- @param Hora date
SELECT * FROM RNAOperaciones_Modif_Dominio
WHERE likelihood(Fecha >= :Fecha, 0.01) AND ((Fecha = :Fecha AND hora >= :Hora) OR Fecha > :Fecha)

-- @command C_Operaciones_Condominos
-- @updatable Operaciones_Condominos
SELECT * FROM Operaciones_Condominos

-- @command C_Cambios_de_Motor
-- @updatable Cambios_de_Motor
SELECT * FROM Cambios_de_Motor

-- @command C_Operaciones_Vehiculos_Modificados
-- @param Fecha_Hasta date
-- @param vDominio text
-- @param vFecha date
-- @param vHora date
SELECT Alta.Dominio AS Dominio
FROM RNAOperaciones_Vehiculos AS Alta
     INNER JOIN RNAOperaciones_Vehiculos AS Posterior
             ON Posterior.Dominio = Alta.Dominio
            AND Posterior.CodMov = Alta.CodMov
     INNER JOIN RNAOperaciones_Modif_Dominio AS Cambio
             ON Cambio.Dominio_Antes = Alta.Dominio
WHERE Posterior.Fecha <= :Fecha_Hasta
  AND Alta.Dominio = :vDominio
  AND Alta.Fecha = :vFecha
  AND Alta.hora = :vHora
  AND Alta.CodMov = 'A'
  AND (Posterior.Fecha > Alta.Fecha OR (Posterior.Fecha = Alta.Fecha AND Posterior.hora > Alta.hora))

-- @command C_Altas_Repetidas
-- @param Fecha_Desde date
-- @param Fecha_Hasta date
-- @param vDominio text
SELECT Una.Dominio AS Dominio
FROM RNAOperaciones_Vehiculos AS Una
     INNER JOIN RNAOperaciones_Vehiculos AS Otra
             ON Otra.Dominio = Una.Dominio
            AND Otra.CodMov = 'A'
            AND (Otra.Fecha <> Una.Fecha OR (Otra.Fecha = Una.Fecha AND Otra.hora <> Una.hora))
WHERE Una.Fecha BETWEEN :Fecha_Desde AND :Fecha_Hasta
  AND Otra.Fecha BETWEEN :Fecha_Desde AND :Fecha_Hasta
  AND Una.Dominio = :vDominio
  AND Una.CodMov = 'A'

-- @command C_Operaciones_Certificado
-- @updatable RNAOperaciones_Certificado
SELECT * FROM RNAOperaciones_Certificado

-- @command C_Operaciones_CanPlanes
-- @updatable RNAOperaciones_CanPlanes
SELECT * FROM RNAOperaciones_CanPlanes
